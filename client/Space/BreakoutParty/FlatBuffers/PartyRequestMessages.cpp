#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBGameActivitySelection::FromFlatBuffer(const TableView& table) {
  table.Read(wire::GameSelection::VT_GAME_ID, GameId);
}

void FBGameActivitySelection::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::GameSelection::VT_GAME_ID, GameId);
}

void FBYoutubeActivitySelection::FromFlatBuffer(const TableView& table) {
  table.Read(wire::YoutubeSelection::VT_VIDEO_ID, VideoId);
}

void FBYoutubeActivitySelection::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::YoutubeSelection::VT_VIDEO_ID, VideoId);
}

void FBRequestStartPartyRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_start_party::Request;
  *this = {};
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
    table.Write(Wire::VT_ACTIVITY_SELECTION, GameActivitySelection.value());
  } else if (ActivitySelection == ActivitySelection::YoutubeSelection) {
    table.Write(Wire::VT_ACTIVITY_SELECTION, YoutubeActivitySelection.value());
  } else if (ActivitySelection == ActivitySelection::PhotoboothSelection) {
    table.Write(Wire::VT_ACTIVITY_SELECTION, FBPhotoboothActivitySelection{});
  }
}

void FBRequestInviteToPartyRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_invite_to_party::Request::VT_PARTY_ID, PartyId);
}

void FBRequestInviteToPartyRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_invite_to_party::Request::VT_PARTY_ID, PartyId);
}

void FBRequestLeaveOrEndPartyRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_leave_or_end_party::Request::VT_PARTY_ID, PartyId);
}

void FBRequestLeaveOrEndPartyRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_leave_or_end_party::Request::VT_PARTY_ID, PartyId);
}

}  // namespace tandemere::client
