#pragma once

#include <cstdint>
#include <optional>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The activity with which a party starts.
enum class ActivitySelection : uint8_t { NONE, GameSelection, YoutubeSelection, PhotoboothSelection };

enum class LeaveOrEndPartyResult : int8_t { OK, UserDeclined, Error };

/// The game to start a party with.
struct FBGameActivitySelection {
  FBID GameId;

  TD_MESSAGE_MODEL;
};

/// The video to start a party with.
struct FBYoutubeActivitySelection {
  FBID VideoId;

  TD_MESSAGE_MODEL;
};

using FBPhotoboothActivitySelection = EmptyTable<ActivitySelection::PhotoboothSelection>;

/// Asks the host to start a party. A game or a video needs its matching selection.
struct FBRequestStartPartyRequest {
  static constexpr auto kPayload = MessagePayload::space_request_start_party_Request;

  client::ActivitySelection ActivitySelection = client::ActivitySelection::NONE;
  std::optional<FBGameActivitySelection> GameActivitySelection;
  std::optional<FBYoutubeActivitySelection> YoutubeActivitySelection;
  std::optional<FBPhotoboothActivitySelection> PhotoboothActivitySelection;

  TD_MESSAGE_MODEL;
};

using FBRequestStartPartyResponse = ResultMessage<MessagePayload::space_request_start_party_Response>;

/// Asks the host to open the invitation screen of a party.
struct FBRequestInviteToPartyRequest {
  static constexpr auto kPayload = MessagePayload::space_request_invite_to_party_Request;

  FBID PartyId;

  TD_MESSAGE_MODEL;
};

using FBRequestInviteToPartyResponse = ResultMessage<MessagePayload::space_request_invite_to_party_Response>;

/// Asks the host to take the local user out of a party, or to end it.
struct FBRequestLeaveOrEndPartyRequest {
  static constexpr auto kPayload = MessagePayload::space_request_leave_or_end_party_Request;

  FBID PartyId;

  TD_MESSAGE_MODEL;
};

using FBRequestLeaveOrEndPartyResponse =
    ResultMessage<MessagePayload::space_request_leave_or_end_party_Response, LeaveOrEndPartyResult>;

}  // namespace tandemere::client
