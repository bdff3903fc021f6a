#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// The realtime application that a session connects to.
struct SimApp {
  static void Describe(Fields<SimApp>& fields);

  std::string AppID;
  /// Absent for the app that the host names.
  std::optional<client::BuildType> BuildType;
  /// Whether connecting takes a token from the host.
  bool RequiresCustomAuth = false;
};

/// One app for each build type, for runs without a host.
class SimAppContainer final : public DataAsset {
 public:
  static void Describe(Fields<SimAppContainer>& fields);

  /// Throws for a value that is no build type.
  const SimApp& GetCurrentAppByBuildType(BuildType build_type);

 private:
  SimApp& AppOf(BuildType build_type);

  SimApp current_pre_dev_app_;
  SimApp current_dev_app_;
  SimApp current_staging_app_;
  SimApp current_beta_app_;
  SimApp current_prod_app_;
};

}  // namespace tandemere::client
