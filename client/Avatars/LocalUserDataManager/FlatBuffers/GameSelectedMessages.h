#pragma once

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// Whether the local user's game console is to be shown.
struct FBUpdateSelfGameSelectedRequest {
  static constexpr auto kPayload = MessagePayload::space_update_self_game_selected_Request;

  bool ShowGameConsole = false;

  TD_MESSAGE_MODEL;
};

using FBUpdateSelfGameSelectedResponse = ResultMessage<MessagePayload::space_update_self_game_selected_Response>;

}  // namespace tandemere::client
