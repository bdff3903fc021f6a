#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// An item of the host's backpack screen.
enum class Equipment : int8_t { None, CoinFlip, RockPaperScissors, BeachBall, Dice };
TD_ENUM_NAMES(Equipment, None, CoinFlip, RockPaperScissors, BeachBall, Dice)

/// The user starts browsing the backpack.
using FBShowEquipmentSelectorRequest = EmptyMessage<MessagePayload::equipment_show_equipment_selector_Request>;
using FBShowEquipmentSelectorResponse = ResultMessage<MessagePayload::equipment_show_equipment_selector_Response>;

/// The user stops browsing the backpack.
using FBHideEquipmentSelectorRequest = EmptyMessage<MessagePayload::equipment_hide_equipment_selector_Request>;
using FBHideEquipmentSelectorResponse = ResultMessage<MessagePayload::equipment_hide_equipment_selector_Response>;

/// The user picked an item; `None` puts the current one away.
struct FBSelectEquipmentRequest {
  static constexpr auto kPayload = MessagePayload::equipment_select_equipment_Request;

  client::Equipment Equipment = client::Equipment::None;

  TD_MESSAGE_MODEL;
};

using FBSelectEquipmentResponse = ResultMessage<MessagePayload::equipment_select_equipment_Response>;

}  // namespace tandemere::client
