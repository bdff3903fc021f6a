/*
 * Maps the session's message structs to and from the tables of the FlatBuffers schemas. Most are
 * declared as lists that pair a struct's field with a schema slot. Media status is converted by
 * hand, since its optional booleans travel as a three-valued enum: FromWire opens them on reading
 * and ToWire closes them on writing. The structs nest, so a join request carries participants, and
 * each of those carries a media status.
 */
#include "client/Session/FlatBuffers/SessionMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/authentication_generated.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

namespace {

// A value outside the enum counts as false from the wire but as true from a caller.
std::optional<bool> FromWire(OptionalBoolean value) {
  // Unknown has to be caught first, or the comparison below would turn it into false.
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value == OptionalBoolean::True;
}

std::optional<bool> FromArgument(OptionalBoolean value) {
  // Without this test, Unknown would come out as true.
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value != OptionalBoolean::False;
}

// Writes only the three named values. A value from outside the enum has already become true or
// false on its way in, so it isn't passed on as it came.
OptionalBoolean ToWire(std::optional<bool> value) {
  if (!value) return OptionalBoolean::Unknown;
  return *value ? OptionalBoolean::True : OptionalBoolean::False;
}

}  // namespace

// The values are listed in the order of the struct's fields. The first two have the same type, so
// swapping those fields would still compile but mix up the two states.
FBMediaStatus FBMediaStatus::From(OptionalBoolean sending_audio, OptionalBoolean speaking, bool muted) {
  return {FromArgument(sending_audio), FromArgument(speaking), muted};
}

// Both optionals are assigned on each read, so a state from an earlier message can't linger in a
// reused struct.
void FBMediaStatus::FromFlatBuffer(const TableView& table) {
  using Wire = wire::MediaStatus;
  IsSendingAudio = FromWire(table.Get<OptionalBoolean>(Wire::VT_IS_SENDING_AUDIO));
  IsSpeaking = FromWire(table.Get<OptionalBoolean>(Wire::VT_IS_SPEAKING));
  table.Read(Wire::VT_IS_MUTED, IsMuted);
}

void FBMediaStatus::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::MediaStatus;
  table.Write(Wire::VT_IS_SENDING_AUDIO, ToWire(IsSendingAudio));
  table.Write(Wire::VT_IS_SPEAKING, ToWire(IsSpeaking));
  table.Write(Wire::VT_IS_MUTED, IsMuted);
}

// The name is the one field marked as required, and the appearance goes through a macro of its
// own.
TD_MESSAGE_FIELDS(FBSpaceInstanceParticipant, wire::SpaceInstanceParticipant, TD_FIELD(AccountId, VT_ACCOUNT_ID),
                  TD_REQUIRED(DisplayName, VT_DISPLAY_NAME), TD_FIELD(MediaStatus, VT_MEDIA_STATUS),
                  TD_APPEARANCE(Appearance, VT_AVATAR_APPEARANCE), TD_FIELD(IsBlocked, VT_IS_BLOCKED));

// DisplayName is the space's name here and, unlike a participant's, isn't marked as required.
TD_MESSAGE_FIELDS(FBJoinSpaceRequest, wire::join_space::Request, TD_FIELD(InstanceId, VT_INSTANCE_ID),
                  TD_FIELD(MapId, VT_MAP_ID), TD_FIELD(AccountId, VT_ACCOUNT_ID), TD_FIELD(FriendId, VT_FRIEND_ID),
                  TD_FIELD(PartyId, VT_PARTY_ID), TD_FIELD(Type, VT_TYPE), TD_FIELD(Participants, VT_PARTICIPANTS),
                  TD_FIELD(DisplayName, VT_DISPLAY_NAME), TD_FIELD(EmojiLogo, VT_EMOJI_LOGO),
                  TD_FIELD(EmojiLogoBackgroundColor, VT_EMOJI_LOGO_BACKGROUND_COLOR));

// Field and slot are paired explicitly, so their names may differ: ErrorMessage travels in
// VT_ERROR.
TD_MESSAGE_FIELDS(FBJoinSpaceResponse, wire::join_space::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(ErrorMessage, VT_ERROR));

TD_MESSAGE_FIELDS(FBConnectionStatusChanged, wire::connection_status_changed_event::ConnectionStatusChangedEvent,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID), TD_FIELD(ConnectionState, VT_STATE));

TD_MESSAGE_FIELDS(FBSpaceDesyncEvent, wire::space_desync_event::SpaceDesyncEvent,
                  TD_FIELD(SpaceInstanceId, VT_SPACE_INSTANCE_ID));

// SimulationState travels in VT_STATE, a slot name that the connection event also uses, but each
// list takes it from its own schema table.
TD_MESSAGE_FIELDS(FBSimulationStateChangedEvent, wire::simulation_state_changed_event::SimulationStateChangedEvent,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID), TD_FIELD(SimulationState, VT_STATE));

// Comes from the authentication schema, not the space one. Token is optional, so a reader has to
// check it as well as Result.
TD_MESSAGE_FIELDS(FBKestryTokenResponse, v1::authentication::request_kestry_token::Response,
                  TD_FIELD(Result, VT_RESULT), TD_FIELD(Token, VT_TOKEN));

}  // namespace tandemere::client
