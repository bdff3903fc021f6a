#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
