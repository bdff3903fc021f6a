#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// The host app's release channel.
enum class BuildType : int8_t { Dev, PreDev, Staging, Beta, Prod };
TD_ENUM_NAMES(BuildType, Dev, PreDev, Staging, Beta, Prod)

/// The first request of the handshake: the build type, which decides the feature flags.
struct FBSetEngineConfigRequest {
  static constexpr auto kPayload = MessagePayload::tandemere_v1_config_set_engine_config_Request;

  client::BuildType BuildType = client::BuildType::Dev;

  TD_MESSAGE_MODEL;
};

using FBSetEngineConfigResponse = ResultMessage<MessagePayload::tandemere_v1_config_set_engine_config_Response>;

/// The second request of the handshake: the realtime application to connect to.
struct FBSetSimAppConfigRequest {
  static constexpr auto kPayload = MessagePayload::config_set_sim_app_config_Request;

  std::optional<std::string> SimAppId;  ///< Must be present when the request is written.
  bool RequiresCustomAuth = false;

  TD_MESSAGE_MODEL;
};

using FBSetSimAppConfigResponse = ResultMessage<MessagePayload::config_set_sim_app_config_Response>;

}  // namespace tandemere::client
