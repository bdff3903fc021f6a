/*
 * Converts breakout parties, their games and their activities between the client's structs and
 * FlatBuffers tables. Plain messages are mapped field by field with macros, but the activity is a
 * tagged union and the party can name its game in two places, so these two are converted by hand.
 * An activity may come out of reading as a game without details; the party's reader then completes
 * it, so the two readers work as a pair.
 */
#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBGame, wire::Game, TD_FIELD(GameId, VT_GAME_ID), TD_FIELD(Name, VT_NAME),
                  TD_FIELD(ImageUrl, VT_IMAGE_URL));

TD_MESSAGE_FIELDS(FBGameActivityDetails, wire::GameActivityDetails, TD_FIELD(Game, VT_SELECTED_GAME));

// Each of these constructors sets the type together with its details, so the two cannot disagree.
FBActivity::FBActivity(FBGameActivityDetails details)
    : ActivityType(ActivityType::Game), GameActivityDetails(std::move(details)) {}

FBActivity::FBActivity(FBYouTubeActivityDetails details)
    : ActivityType(ActivityType::Youtube), YouTubeActivityDetails(details) {}

FBActivity::FBActivity(FBPhotoboothActivityDetails details)
    : ActivityType(ActivityType::Photobooth), PhotoboothActivityDetails(details) {}

void FBActivity::FromFlatBuffer(const TableView& table) {
  using Wire = wire::Activity;
  *this = FBActivity();
  // The object was reset first, so details from an earlier read cannot survive under a new type.
  table.Read(Wire::VT_ACTIVITY_TYPE, ActivityType);
  // The activity's type says what the details are; the union's own tag is not consulted. The video and photo booth
  // details hold nothing, so they need no table; a game's details without their game are left for the party to fill
  // from its selected game.
  if (ActivityType == ActivityType::Game) {
    if (!table.Has(Wire::VT_ACTIVITY_DETAILS)) return;
    const TableView details = table.Table(Wire::VT_ACTIVITY_DETAILS);
    // Details are created only if they name a game, so that the party can tell a missing game from
    // a default one.
    if (details.Has(wire::GameActivityDetails::VT_SELECTED_GAME)) GameActivityDetails.emplace().FromFlatBuffer(details);
  } else if (ActivityType == ActivityType::Youtube) {
    YouTubeActivityDetails.emplace();
  } else if (ActivityType == ActivityType::Photobooth) {
    PhotoboothActivityDetails.emplace();
  }
}

void FBActivity::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::Activity;
  const auto write_details = [&table](wire::ActivityDetails tag, const auto& details) {
    // A FlatBuffers union takes two fields, the tag and the table, and a reader that goes by the
    // tag needs both.
    table.Write(Wire::VT_ACTIVITY_DETAILS_TYPE, tag);
    table.Write(Wire::VT_ACTIVITY_DETAILS, details);
  };
  table.Write(Wire::VT_ACTIVITY_TYPE, ActivityType);
  if (ActivityType == ActivityType::Game) {
    // Throws std::bad_optional_access if a game activity has no details, a state that reading an
    // activity by itself can leave.
    write_details(wire::ActivityDetails::GameActivityDetails, GameActivityDetails.value());
  } else if (ActivityType == ActivityType::Youtube) {
    write_details(wire::ActivityDetails::YouTubeActivityDetails, FBYouTubeActivityDetails{});
  } else if (ActivityType == ActivityType::Photobooth) {
    write_details(wire::ActivityDetails::PhotoboothActivityDetails, FBPhotoboothActivityDetails{});
  }
}

void FBBreakoutParty::FromFlatBuffer(const TableView& table) {
  using Wire = wire::BreakoutParty;
  table.Read(Wire::VT_PARTY_ID, PartyId);
  table.Read(Wire::VT_SPACE_INSTANCE_ID, SpaceInstanceId);
  table.Read(Wire::VT_PARTICIPANTS, ParticipantIds);
  table.Read(Wire::VT_PRIVACY_MODE, PrivacyMode);
  table.Read(Wire::VT_SELECTED_GAME, Game);
  table.Read(Wire::VT_GUEST_PARTICIPANTS, GuestParticipants);
  table.Read(Wire::VT_ACTIVITY, Activity);
  // Runs after both fields are read, since either may name the game. With game "g1" selected and a
  // video activity, the result is a game activity playing "g1".
  if (Game) {
    Activity = FBActivity(FBGameActivityDetails{*Game});
  } else if (Activity.ActivityType == ActivityType::Game && !Activity.GameActivityDetails) {
    // A game activity that names no game at all still plays one: the default, as a new party holds.
    Activity = FBActivity(FBGameActivityDetails{});
  }
}

void FBBreakoutParty::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::BreakoutParty;
  table.Write(Wire::VT_PARTY_ID, PartyId);
  table.Write(Wire::VT_SPACE_INSTANCE_ID, SpaceInstanceId);
  table.Write(Wire::VT_PARTICIPANTS, ParticipantIds);
  table.Write(Wire::VT_PRIVACY_MODE, PrivacyMode);
  // A selected game wins when the party is read back, and a new party holds a default one. Game
  // must therefore be reset for a video or photo booth activity to survive.
  table.Write(Wire::VT_SELECTED_GAME, Game);
  table.Write(Wire::VT_GUEST_PARTICIPANTS, GuestParticipants);
  table.Write(Wire::VT_ACTIVITY, Activity);
}

TD_MESSAGE_FIELDS(FBBreakoutPartiesChangedRequest, wire::breakout_parties_changed::Request,
                  TD_FIELD(Removed, VT_REMOVED), TD_FIELD(Added, VT_ADDED), TD_FIELD(Changed, VT_CHANGED));

}  // namespace tandemere::client
