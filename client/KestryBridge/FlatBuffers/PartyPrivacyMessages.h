#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// Whether a breakout party is open to everyone in the space.
enum class PartyPrivacyMode : int8_t { Unlocked, Locked };
TD_ENUM_NAMES(PartyPrivacyMode, Unlocked, Locked)

/// Asks the host to lock or unlock a party.
struct FBRequestPartyUpdateRequest {
  static constexpr auto kPayload = MessagePayload::space_request_party_update_Request;

  FBID PartyId;
  PartyPrivacyMode PrivacyMode = PartyPrivacyMode::Unlocked;

  TD_MESSAGE_MODEL;
};

using FBRequestPartyUpdateResponse = ResultMessage<MessagePayload::space_request_party_update_Response>;

}  // namespace tandemere::client
