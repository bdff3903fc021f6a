#include "client/Session/FlatBuffers/SessionMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBJoinSpaceRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::join_space::Request;
  table.Read(Wire::VT_INSTANCE_ID, InstanceId);
  table.Read(Wire::VT_MAP_ID, MapId);
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_FRIEND_ID, FriendId);
  table.Read(Wire::VT_PARTY_ID, PartyId);
  table.Read(Wire::VT_TYPE, Type);
  table.Read(Wire::VT_PARTICIPANTS, Participants);
  table.Read(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Read(Wire::VT_EMOJI_LOGO, EmojiLogo);
  table.Read(Wire::VT_EMOJI_LOGO_BACKGROUND_COLOR, EmojiLogoBackgroundColor);
}

void FBJoinSpaceRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::join_space::Request;
  table.Write(Wire::VT_INSTANCE_ID, InstanceId);
  table.Write(Wire::VT_MAP_ID, MapId);
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  table.Write(Wire::VT_FRIEND_ID, FriendId);
  table.Write(Wire::VT_PARTY_ID, PartyId);
  table.Write(Wire::VT_TYPE, Type);
  table.Write(Wire::VT_PARTICIPANTS, Participants);
  table.Write(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Write(Wire::VT_EMOJI_LOGO, EmojiLogo);
  table.Write(Wire::VT_EMOJI_LOGO_BACKGROUND_COLOR, EmojiLogoBackgroundColor);
}

void FBJoinSpaceResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::join_space::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_ERROR, ErrorMessage);
}

void FBJoinSpaceResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::join_space::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_ERROR, ErrorMessage);
}

void FBConnectionStatusChanged::FromFlatBuffer(const TableView& table) {
  using Wire = wire::connection_status_changed_event::ConnectionStatusChangedEvent;
  table.Read(Wire::VT_INSTANCE_ID, InstanceId);
  table.Read(Wire::VT_STATE, ConnectionState);
}

void FBConnectionStatusChanged::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::connection_status_changed_event::ConnectionStatusChangedEvent;
  table.Write(Wire::VT_INSTANCE_ID, InstanceId);
  table.Write(Wire::VT_STATE, ConnectionState);
}

void FBSpaceDesyncEvent::FromFlatBuffer(const TableView& table) {
  table.Read(wire::space_desync_event::SpaceDesyncEvent::VT_SPACE_INSTANCE_ID, SpaceInstanceId);
}

void FBSpaceDesyncEvent::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::space_desync_event::SpaceDesyncEvent::VT_SPACE_INSTANCE_ID, SpaceInstanceId);
}

void FBSimulationStateChangedEvent::FromFlatBuffer(const TableView& table) {
  using Wire = wire::simulation_state_changed_event::SimulationStateChangedEvent;
  table.Read(Wire::VT_INSTANCE_ID, InstanceId);
  table.Read(Wire::VT_STATE, SimulationState);
}

void FBSimulationStateChangedEvent::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::simulation_state_changed_event::SimulationStateChangedEvent;
  table.Write(Wire::VT_INSTANCE_ID, InstanceId);
  table.Write(Wire::VT_STATE, SimulationState);
}

}  // namespace tandemere::client
