#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::client {

class ExperimentManager;

/// One switchable feature: the build types that allow it, and the remote experiment that has the last word, if any.
class FeatureFlag final : public DataAsset {
 public:
  enum class Name : int32_t { Photobooth, Portals, LoadingScreen };

  static void Describe(Fields<FeatureFlag>& fields);

  Name FlagName() const { return flag_name_; }
  /// Decides the flag. An earlier result holds until this check has finished, which it always does.
  Task<> StartCheck(BuildType build_type, ExperimentManager& experiments);
  /// Waits for the first check, and always for the next update.
  Task<bool> IsOn() const;

 private:
  bool IsAllowed(BuildType build_type) const;
  Task<bool> AskHost(ExperimentManager& experiments) const;

  Name flag_name_ = Name::Photobooth;
  bool pre_dev_ = false;
  bool dev_ = false;
  bool staging_ = false;
  bool prod_ = false;
  std::string remote_experiment_id_;
  /// Holds when the host can't be asked or doesn't answer.
  bool remote_default_value_ = false;
  std::optional<bool> is_on_;
};

TD_ENUM_NAMES(FeatureFlag::Name, Photobooth, Portals, LoadingScreen)

class EngineConfigRequestHandler;

/// Checks every feature flag each time the host gives its build type, and tells features whether they are on.
class FeatureFlagsSystem final : public Component, public IInitializable, public IDisposable, public IJoinFlags {
 public:
  static void Describe(Fields<FeatureFlagsSystem>& fields);

  void Initialize() override;
  void Dispose() override { config_.Reset(); }

  /// Waits until the flag's first check has finished. Fails for a flag that has no asset.
  Task<bool> IsOn(FeatureFlag::Name name) const;
  Task<bool> ArePortalsOn() const override { return IsOn(FeatureFlag::Name::Portals); }

 private:
  void OnCreate() override;
  void OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request);

  std::vector<std::shared_ptr<FeatureFlag>> feature_flags_;
  std::optional<std::map<FeatureFlag::Name, std::shared_ptr<FeatureFlag>>> feature_flags_indexed_;
  EngineConfigRequestHandler* config_handler_ = nullptr;
  ExperimentManager* experiments_ = nullptr;
  Subscription config_;
};

}  // namespace tandemere::client
