#pragma once

#include <cstdint>
#include <vector>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// Asks the host to open its photo booth screen.
using FBRequestShowPhotoboothRequest = EmptyMessage<MessagePayload::space_request_show_photobooth_Request>;
using FBRequestShowPhotoboothResponse = ResultMessage<MessagePayload::space_request_show_photobooth_Response>;

/// Asks the host to close its photo booth screen.
using FBRequestDismissPhotoboothRequest = EmptyMessage<MessagePayload::space_request_dismiss_photobooth_Request>;
using FBRequestDismissPhotoboothResponse = ResultMessage<MessagePayload::space_request_dismiss_photobooth_Response>;

/// The host asks for a picture of an avatar.
struct FBGetAvatarSnapshotRequest {
  static constexpr auto kPayload = MessagePayload::avatar_get_avatar_snapshot_Request;

  FBAvatarAppearance AvatarAppearance;

  TD_MESSAGE_MODEL;
};

/// The picture of an avatar.
struct FBGetAvatarSnapshotResponse {
  static constexpr auto kPayload = MessagePayload::avatar_get_avatar_snapshot_Response;

  ResultCode Result = ResultCode::OK;
  std::vector<uint8_t> AvatarImage;  ///< A PNG file; empty when the capture failed.

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
