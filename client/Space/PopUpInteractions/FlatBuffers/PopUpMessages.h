#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

enum class HideBreakoutPartyViewResult : int8_t { OK, Dismissed, Error };

/// Asks the host to open a user's profile.
struct FBShowUserProfileRequest {
  static constexpr auto kPayload = MessagePayload::space_request_show_user_profile_Request;

  FBID AccountId;

  TD_MESSAGE_MODEL;
};

using FBShowUserProfileResponse = ResultMessage<MessagePayload::space_request_show_user_profile_Response>;

/// Asks the host to close a user's profile.
struct FBHideUserProfileRequest {
  static constexpr auto kPayload = MessagePayload::space_request_hide_user_profile_Request;

  FBID AccountId;

  TD_MESSAGE_MODEL;
};

using FBHideUserProfileResponse = ResultMessage<MessagePayload::space_request_hide_user_profile_Response>;

/// Asks the host to open the view for joining a party.
struct FBRequestShowJoinBreakoutPartyRequest {
  static constexpr auto kPayload = MessagePayload::space_request_show_breakout_party_view_Request;

  FBID PartyId;

  TD_MESSAGE_MODEL;
};

using FBRequestShowJoinBreakoutPartyResponse =
    ResultMessage<MessagePayload::space_request_show_breakout_party_view_Response>;

/// Asks the host to close the view for joining a party.
struct FBRequestHideJoinBreakoutPartyRequest {
  static constexpr auto kPayload = MessagePayload::space_request_hide_breakout_party_view_Request;

  FBID PartyId;

  TD_MESSAGE_MODEL;
};

using FBRequestHideJoinBreakoutPartyResponse =
    ResultMessage<MessagePayload::space_request_hide_breakout_party_view_Response, HideBreakoutPartyViewResult>;

}  // namespace tandemere::client
