#pragma once

#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The host asks where every avatar is.
using FBGetTuvletPositionsRequest = EmptyMessage<MessagePayload::space_get_tuvlet_positions_Request>;

/// One avatar's position in world space.
struct FBTuvletPosition {
  FBID AccountId;
  FBVector3 Position;

  TD_MESSAGE_MODEL;
};

/// The position of every avatar that could be placed.
struct FBGetTuvletPositionsResponse {
  static constexpr auto kPayload = MessagePayload::space_get_tuvlet_positions_Response;

  ResultCode Result = ResultCode::OK;
  std::vector<FBTuvletPosition> Positions;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
