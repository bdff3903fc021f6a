/*
 * Holds the feature flags and answers whether one is on. OnCreate indexes them by name, Initialize
 * subscribes to the host's config requests, and each request starts a fresh check of every flag
 * with the build type it carries. IsOn looks a flag up and waits on it, so a caller may ask before
 * the first request has come, but not before OnCreate.
 */
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void FeatureFlagsSystem::Describe(Fields<FeatureFlagsSystem>& fields) {
  fields.Required("featureFlags", &FeatureFlagsSystem::feature_flags_);
  fields.Injected(&FeatureFlagsSystem::config_handler_);
  fields.Injected(&FeatureFlagsSystem::experiments_);
}

void FeatureFlagsSystem::OnCreate() {
  // Filled even when there are no flags: an empty optional means that OnCreate hasn't run, an
  // empty map that no flag has an asset. If two flags share a name, the later one wins.
  auto& indexed = feature_flags_indexed_.emplace();
  for (const auto& flag : feature_flags_) indexed[Require(flag, "feature flag").FlagName()] = flag;
}

void FeatureFlagsSystem::Initialize() {
  config_ =
      config_handler_->OnEngineConfigRequest.Subscribe(this, &FeatureFlagsSystem::OnSetEngineConfigRequestReceived);
}

void FeatureFlagsSystem::OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request) {
  // The checks are started but not awaited here; callers of IsOn do the waiting.
  for (const auto& flag : feature_flags_) Run(flag->StartCheck(request.BuildType, *experiments_));
}

Task<bool> FeatureFlagsSystem::IsOn(FeatureFlag::Name name) const {
  if (!feature_flags_indexed_) {
    TD_LOG_ERROR(
        "Feature flag {0} was checked while objects were still being created; check it in Initialize or OnStart", name);
    co_return false;
  }
  const auto entry = feature_flags_indexed_->find(name);
  if (entry == feature_flags_indexed_->end()) throw OutOfRangeError(Format("The feature flag {0} has no asset.", name));
  // This copy keeps the flag alive while the coroutine is suspended.
  const std::shared_ptr<const FeatureFlag> flag = entry->second;
  co_return co_await flag->IsOn();
}

namespace {

class FeatureFlagsInstaller final : public Installer {
 public:
  static void Describe(Fields<FeatureFlagsInstaller>& fields) {
    fields.Required("featureFlagsSystem", &FeatureFlagsInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<FeatureFlagsSystem>().WithInterfaces<IJoinFlags>().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

}  // namespace

void RegisterFeatureFlags(Engine& engine) { engine.Register<FeatureFlag, FeatureFlagsInstaller, FeatureFlagsSystem>(); }

}  // namespace tandemere::client
