/*
 * Converts a space's participant, with the audio state inside it, between client structs and the
 * space schema's tables. The audio state has handwritten conversions, because an optional boolean
 * has three states and travels as an enum. Values from the wire and from callers take separate
 * helpers, which differ only for numbers outside that enum.
 */
#include "client/Session/FlatBuffers/SpaceParticipant.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

namespace {

// A value outside the enum counts as false from the wire but as true from a caller.
std::optional<bool> FromWire(OptionalBoolean value) {
  // Comes before the comparison, which knows only true and false and would lose the unknown state.
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value == OptionalBoolean::True;
}

std::optional<bool> FromArgument(OptionalBoolean value) {
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value != OptionalBoolean::False;
}

// An empty optional is written as Unknown, which FromWire reads back as empty.
OptionalBoolean ToWire(std::optional<bool> value) {
  if (!value) return OptionalBoolean::Unknown;
  return *value ? OptionalBoolean::True : OptionalBoolean::False;
}

}  // namespace

// Fills the struct by position, so this order has to follow that of its fields.
FBMediaStatus FBMediaStatus::From(OptionalBoolean sending_audio, OptionalBoolean speaking, bool muted) {
  return {FromArgument(sending_audio), FromArgument(speaking), muted};
}

void FBMediaStatus::FromFlatBuffer(const TableView& table) {
  using Wire = wire::MediaStatus;
  IsSendingAudio = FromWire(table.Get<OptionalBoolean>(Wire::VT_IS_SENDING_AUDIO));
  IsSpeaking = FromWire(table.Get<OptionalBoolean>(Wire::VT_IS_SPEAKING));
  table.Read(Wire::VT_IS_MUTED, IsMuted);
}

// Uses the same three slots as FromFlatBuffer; a change to one method needs its match in the
// other.
void FBMediaStatus::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::MediaStatus;
  table.Write(Wire::VT_IS_SENDING_AUDIO, ToWire(IsSendingAudio));
  table.Write(Wire::VT_IS_SPEAKING, ToWire(IsSpeaking));
  table.Write(Wire::VT_IS_MUTED, IsMuted);
}

// MediaStatus is an entry like the others, though its struct is converted by the two methods
// above.
TD_MESSAGE_FIELDS(FBSpaceInstanceParticipant, wire::SpaceInstanceParticipant, TD_FIELD(AccountId, VT_ACCOUNT_ID),
                  TD_REQUIRED(DisplayName, VT_DISPLAY_NAME), TD_FIELD(MediaStatus, VT_MEDIA_STATUS),
                  TD_APPEARANCE(Appearance, VT_AVATAR_APPEARANCE), TD_FIELD(IsBlocked, VT_IS_BLOCKED));

}  // namespace tandemere::client
