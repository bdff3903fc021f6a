/*
 * Decides whether a feature is on from two answers that must both be yes: the flag's setting for
 * the build type, and a remote experiment if one is named. StartCheck stores the result in is_on_,
 * and IsOn waits until there is one.
 */
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"

#include "client/KestryBridge/HostServices.h"
#include "client/Shell/Logging/Log.h"

namespace tandemere::client {
namespace {

constexpr double kAnswerTimeout = 15;

}  // namespace

void FeatureFlag::Describe(Fields<FeatureFlag>& fields) {
  fields.Required("flagName", &FeatureFlag::flag_name_);
  fields.Authored("preDev", &FeatureFlag::pre_dev_);
  fields.Authored("dev", &FeatureFlag::dev_);
  fields.Authored("staging", &FeatureFlag::staging_);
  fields.Authored("prod", &FeatureFlag::prod_);
  fields.Authored("remoteExperimentId", &FeatureFlag::remote_experiment_id_);
  fields.Authored("remoteDefaultValue", &FeatureFlag::remote_default_value_);
}

Task<> FeatureFlag::StartCheck(BuildType build_type, ExperimentManager& experiments) {
  // Stays true when no experiment is named, which leaves the decision to the build type alone.
  bool remote = true;
  if (!remote_experiment_id_.empty()) remote = co_await AskHost(experiments);
  is_on_ = IsAllowed(build_type) && remote;
}

Task<bool> FeatureFlag::IsOn() const {
  co_await WaitUntil([this] { return is_on_.has_value(); });
  co_return *is_on_;
}

bool FeatureFlag::IsAllowed(BuildType build_type) const {
  switch (build_type) {
    case BuildType::Dev: return dev_;
    case BuildType::PreDev: return pre_dev_;
    case BuildType::Staging: return staging_;
    // Beta has no setting of its own and follows prod.
    case BuildType::Beta:
    case BuildType::Prod: return prod_;
  }
  return false;
}

Task<bool> FeatureFlag::AskHost(ExperimentManager& experiments) const {
  CancellationSource timeout;
  timeout.CancelAfter(kAnswerTimeout);
  try {
    const auto answer = co_await experiments.Variant(remote_experiment_id_, timeout.Token());
    // Only the exact text "on" counts: another variant or no value gives false, even with a
    // default of true, because the default is for requests that fail or time out.
    co_return answer.Value() && answer.Value()->Value == "on";
  } catch (const CancelledError&) {
    co_return remote_default_value_;
  } catch (const std::exception& error) {
    TD_LOG_ERROR("Error getting value for {0}: {1}", remote_experiment_id_, error.what());
    co_return remote_default_value_;
  }
}

}  // namespace tandemere::client
