#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

enum class ShowPreStartBreakoutPartyResult : int8_t { OK, NotPossible, Error };

/// The local user is about to start a party.
using FBShowPreStartBreakoutPartyRequest = EmptyMessage<MessagePayload::space_show_pre_start_breakout_party_Request>;
using FBShowPreStartBreakoutPartyResponse =
    ResultMessage<MessagePayload::space_show_pre_start_breakout_party_Response, ShowPreStartBreakoutPartyResult>;

/// The local user is no longer about to start a party.
using FBHidePreStartBreakoutPartyRequest = EmptyMessage<MessagePayload::space_hide_pre_start_breakout_party_Request>;
using FBHidePreStartBreakoutPartyResponse = ResultMessage<MessagePayload::space_hide_pre_start_breakout_party_Response>;

}  // namespace tandemere::client
