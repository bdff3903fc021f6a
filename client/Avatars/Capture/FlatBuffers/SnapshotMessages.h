#pragma once

#include <cstdint>
#include <vector>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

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
