#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// What a party is doing.
enum class ActivityType : int8_t { None, Game, Youtube, Photobooth };
TD_ENUM_NAMES(ActivityType, None, Game, Youtube, Photobooth)

/// A game of the host's catalogue.
struct FBGame {
  FBID GameId = "";
  std::optional<std::string> Name = "";
  std::optional<std::string> ImageUrl = "";

  TD_MESSAGE_MODEL;
};

/// The game that a party is playing.
struct FBGameActivityDetails {
  FBGame Game;

  TD_MESSAGE_MODEL;
};

using FBYouTubeActivityDetails = EmptyTable<ActivityType::Youtube>;
using FBPhotoboothActivityDetails = EmptyTable<ActivityType::Photobooth>;

/// A party's activity. Only the details that match `ActivityType` are present.
struct FBActivity {
  client::ActivityType ActivityType = client::ActivityType::None;
  std::optional<FBGameActivityDetails> GameActivityDetails;
  std::optional<FBYouTubeActivityDetails> YouTubeActivityDetails;
  std::optional<FBPhotoboothActivityDetails> PhotoboothActivityDetails;

  FBActivity() = default;
  explicit FBActivity(FBGameActivityDetails details);
  explicit FBActivity(FBYouTubeActivityDetails details);
  explicit FBActivity(FBPhotoboothActivityDetails details);

  TD_MESSAGE_MODEL;
};

/// A group of users inside a space.
struct FBBreakoutParty {
  FBID PartyId = "";
  FBID SpaceInstanceId = "";
  std::vector<FBID> ParticipantIds;
  PartyPrivacyMode PrivacyMode = PartyPrivacyMode::Unlocked;
  std::optional<FBGame> Game = FBGame{};  ///< On reading, a selected game overrides the activity.
  std::vector<FBID> GuestParticipants;
  FBActivity Activity;

  TD_MESSAGE_MODEL;
};

/// The parties that ended, began or changed.
struct FBBreakoutPartiesChangedRequest {
  static constexpr auto kPayload = MessagePayload::space_breakout_parties_changed_Request;

  std::vector<FBID> Removed;
  std::vector<FBBreakoutParty> Added;
  std::vector<FBBreakoutParty> Changed;

  TD_MESSAGE_MODEL;
};

using FBBreakoutPartiesChangedResponse = ResultMessage<MessagePayload::space_breakout_parties_changed_Response>;

}  // namespace tandemere::client
