#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

enum class ShowEditSpaceModeResult : int8_t { OK, Cancelled, Error };

/// The host enters the mode in which the room's slots can be tapped.
struct FBShowEditSpaceModeRequest {
  static constexpr auto kPayload = MessagePayload::space_customization_show_edit_space_mode_Request;

  FBID InstanceId;

  TD_MESSAGE_MODEL;
};

using FBShowEditSpaceModeResponse =
    ResultMessage<MessagePayload::space_customization_show_edit_space_mode_Response, ShowEditSpaceModeResult>;

/// The host leaves edit mode.
using FBHideEditSpaceModeRequest = EmptyMessage<MessagePayload::space_customization_hide_edit_space_mode_Request>;
using FBHideEditSpaceModeResponse = ResultMessage<MessagePayload::space_customization_hide_edit_space_mode_Response>;

enum class ShowPreStartBreakoutPartyResult : int8_t { OK, NotPossible, Error };

/// The local user is about to start a party.
using FBShowPreStartBreakoutPartyRequest = EmptyMessage<MessagePayload::space_show_pre_start_breakout_party_Request>;
using FBShowPreStartBreakoutPartyResponse =
    ResultMessage<MessagePayload::space_show_pre_start_breakout_party_Response, ShowPreStartBreakoutPartyResult>;

/// The local user is no longer about to start a party.
using FBHidePreStartBreakoutPartyRequest = EmptyMessage<MessagePayload::space_hide_pre_start_breakout_party_Request>;
using FBHidePreStartBreakoutPartyResponse = ResultMessage<MessagePayload::space_hide_pre_start_breakout_party_Response>;

}  // namespace tandemere::client
