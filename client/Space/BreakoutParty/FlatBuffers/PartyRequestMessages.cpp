/*
 * Converts the party requests between their structs and FlatBuffers tables. Those with plain
 * fields are described by a field list, while the request to start a party has its own reader and
 * writer, because its selection is a union whose type field decides which table goes with it.
 */
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBGameActivitySelection, wire::GameSelection, TD_FIELD(GameId, VT_GAME_ID));

TD_MESSAGE_FIELDS(FBYoutubeActivitySelection, wire::YoutubeSelection, TD_FIELD(VideoId, VT_VIDEO_ID));

void FBRequestStartPartyRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_start_party::Request;
  *this = {};
  // The type has to be known before the selection can be read. The reset above empties all three
  // optionals, so a reused request keeps no selection from an earlier message.
  table.Read(Wire::VT_ACTIVITY_SELECTION_TYPE, ActivitySelection);
  if (ActivitySelection == ActivitySelection::GameSelection) {
    table.Read(Wire::VT_ACTIVITY_SELECTION, GameActivitySelection.emplace());
  } else if (ActivitySelection == ActivitySelection::YoutubeSelection) {
    table.Read(Wire::VT_ACTIVITY_SELECTION, YoutubeActivitySelection.emplace());
  } else if (ActivitySelection == ActivitySelection::PhotoboothSelection) {
    table.Read(Wire::VT_ACTIVITY_SELECTION, PhotoboothActivitySelection.emplace());
  }
}

void FBRequestStartPartyRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_start_party::Request;
  table.Write(Wire::VT_ACTIVITY_SELECTION_TYPE, ActivitySelection);
  if (ActivitySelection == ActivitySelection::GameSelection) {
    // The matching selection must be set: value() throws std::bad_optional_access when the type
    // says game but there is none.
    table.Write(Wire::VT_ACTIVITY_SELECTION, GameActivitySelection.value());
  } else if (ActivitySelection == ActivitySelection::YoutubeSelection) {
    table.Write(Wire::VT_ACTIVITY_SELECTION, YoutubeActivitySelection.value());
  } else if (ActivitySelection == ActivitySelection::PhotoboothSelection) {
    // The table has no content, so an empty one is written whether or not
    // PhotoboothActivitySelection is set.
    table.Write(Wire::VT_ACTIVITY_SELECTION, FBPhotoboothActivitySelection{});
  }
}

TD_MESSAGE_FIELDS(FBRequestInviteToPartyRequest, wire::request_invite_to_party::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

TD_MESSAGE_FIELDS(FBRequestLeaveOrEndPartyRequest, wire::request_leave_or_end_party::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

}  // namespace tandemere::client
