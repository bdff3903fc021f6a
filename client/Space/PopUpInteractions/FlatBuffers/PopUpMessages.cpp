#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBShowUserProfileRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_show_user_profile::Request::VT_ACCOUNT_ID, AccountId);
}

void FBShowUserProfileRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_show_user_profile::Request::VT_ACCOUNT_ID, AccountId);
}

void FBHideUserProfileRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_hide_user_profile::Request::VT_ACCOUNT_ID, AccountId);
}

void FBHideUserProfileRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_hide_user_profile::Request::VT_ACCOUNT_ID, AccountId);
}

void FBRequestShowJoinBreakoutPartyRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_show_breakout_party_view::Request::VT_PARTY_ID, PartyId);
}

void FBRequestShowJoinBreakoutPartyRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_show_breakout_party_view::Request::VT_PARTY_ID, PartyId);
}

void FBRequestHideJoinBreakoutPartyRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_hide_breakout_party_view::Request::VT_PARTY_ID, PartyId);
}

void FBRequestHideJoinBreakoutPartyRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_hide_breakout_party_view::Request::VT_PARTY_ID, PartyId);
}

}  // namespace tandemere::client
