#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/Shell/FeatureFlags/FeatureFlag.h"

namespace tandemere::client {

class EngineConfigRequestHandler;

/// Checks every feature flag each time the host gives its build type, and tells features whether they are on.
class FeatureFlagsSystem final : public Component, public IInitializable, public IDisposable {
 public:
  static void Describe(Fields<FeatureFlagsSystem>& fields);

  void Initialize() override;
  void Dispose() override { config_.Reset(); }

  /// Waits until the flag's first check has finished. Fails for a flag that has no asset.
  Task<bool> IsOn(FeatureFlag::Name name) const;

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
