#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

// The host services that the bridge answers itself: configuration, experiments, pictures, permissions and party
// privacy.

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

/// The arm of a remote experiment that applies to the user.
struct Variant {
  std::optional<std::string> Value;    ///< The variant's name.
  std::optional<std::string> Payload;  ///< Extra data that the host attaches.
};

/// The host's answer about an experiment. Only `Result` is ever written.
struct FBRequestExperimentVariantResponse {
  static constexpr auto kPayload = MessagePayload::experiments_request_variant_Response;

  ResultCode Result = ResultCode::OK;
  std::optional<client::Variant> Variant;  ///< Present exactly when `Result` is `OK`.

  TD_MESSAGE_MODEL;
};

/// Asks for the user's variant of an experiment.
struct FBRequestExperimentVariantRequest {
  static constexpr auto kPayload = MessagePayload::experiments_request_variant_Request;
  using Response = FBRequestExperimentVariantResponse;

  std::optional<std::string> ExperimentId;

  TD_MESSAGE_MODEL;
};

/// Reports that the user has been exposed to an experiment.
struct FBRequestExperimentExposureEvent {
  static constexpr auto kPayload = MessagePayload::experiments_exposure_event_ExperimentExposureEvent;

  std::optional<std::string> ExperimentId;

  TD_MESSAGE_MODEL;
};

using FBRequestSaveImageResponse = ResultMessage<MessagePayload::platform_request_save_image_Response>;

/// Asks the host to store a picture in an album of the device's gallery.
struct FBRequestSaveImageRequest {
  static constexpr auto kPayload = MessagePayload::platform_request_save_image_Request;
  using Response = FBRequestSaveImageResponse;

  FBImage Image;
  std::optional<std::string> DirectoryName;

  TD_MESSAGE_MODEL;
};

/// The newest picture of an album.
struct FBRequestGetLatestImageResponse {
  static constexpr auto kPayload = MessagePayload::platform_request_get_latest_image_Response;

  ResultCode Result = ResultCode::OK;
  FBImage Image;  ///< A JPEG without data when the host sent none.

  TD_MESSAGE_MODEL;
};

/// Asks for the newest picture of an album.
struct FBRequestGetLatestImageRequest {
  static constexpr auto kPayload = MessagePayload::platform_request_get_latest_image_Request;
  using Response = FBRequestGetLatestImageResponse;

  std::optional<std::string> DirectoryName;

  TD_MESSAGE_MODEL;
};

using FBRequestShareImageResponse = ResultMessage<MessagePayload::sharing_request_share_image_Response>;

/// Asks the host to open the share sheet with a picture and a text.
struct FBRequestShareImageRequest {
  static constexpr auto kPayload = MessagePayload::sharing_request_share_image_Request;
  using Response = FBRequestShareImageResponse;

  FBImage Image;
  std::optional<std::string> Text;

  TD_MESSAGE_MODEL;
};

/// A permission of the operating system.
enum class Permission : int8_t {
  Unknown,
  Notifications,
  Camera,
  Mic,
  Contacts,
  PictureInPicture,
  Bluetooth,
  ReadStorage,
  WriteStorage
};

/// A permission's state as the host reports it.
enum class HostPermissionState : int8_t { Unknown, Granted, Denied };

/// The state of the permission that was asked about.
struct FBRequestPermissionStateResponse {
  static constexpr auto kPayload = MessagePayload::permissions_request_permission_state_Response;

  ResultCode Result = ResultCode::OK;
  HostPermissionState PermissionState = HostPermissionState::Unknown;

  TD_MESSAGE_MODEL;
};

/// Asks whether a permission is granted.
struct FBRequestPermissionStateRequest {
  static constexpr auto kPayload = MessagePayload::permissions_request_permission_state_Request;
  using Response = FBRequestPermissionStateResponse;

  client::Permission Permission = client::Permission::Unknown;

  TD_MESSAGE_MODEL;
};

using FBRequestPermissionResponse = ResultMessage<MessagePayload::permissions_request_permission_Response>;

/// Asks the host to prompt the user for a permission. `OK` means granted.
struct FBRequestPermissionRequest {
  static constexpr auto kPayload = MessagePayload::permissions_request_permission_Request;
  using Response = FBRequestPermissionResponse;

  client::Permission Permission = client::Permission::Unknown;

  TD_MESSAGE_MODEL;
};

/// Whether a breakout party is open to everyone in the space.
enum class PartyPrivacyMode : int8_t { Unlocked, Locked };
TD_ENUM_NAMES(PartyPrivacyMode, Unlocked, Locked)

/// Asks the host to lock or unlock a party.
struct FBRequestPartyUpdateRequest {
  static constexpr auto kPayload = MessagePayload::space_request_party_update_Request;

  FBID PartyId;
  PartyPrivacyMode PrivacyMode = PartyPrivacyMode::Unlocked;

  TD_MESSAGE_MODEL;
};

using FBRequestPartyUpdateResponse = ResultMessage<MessagePayload::space_request_party_update_Response>;

}  // namespace tandemere::client
