#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

using FBRequestJoinPortalResponse = ResultMessage<MessagePayload::space_request_join_portal_Response>;

/// Asks the host to move the users who entered a portal together into another space.
struct FBRequestJoinPortalRequest {
  static constexpr auto kPayload = MessagePayload::space_request_join_portal_Request;
  using Response = FBRequestJoinPortalResponse;

  FBID SessionId;
  FBID DestinationId;
  int32_t NumAccounts = 0;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
