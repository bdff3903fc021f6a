#include "client/Session/FlatBuffers/SpaceParticipant.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

namespace {

// A value outside the enum counts as false from the wire but as true from a caller.
std::optional<bool> FromWire(OptionalBoolean value) {
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value == OptionalBoolean::True;
}

std::optional<bool> FromArgument(OptionalBoolean value) {
  if (value == OptionalBoolean::Unknown) return std::nullopt;
  return value != OptionalBoolean::False;
}

OptionalBoolean ToWire(std::optional<bool> value) {
  if (!value) return OptionalBoolean::Unknown;
  return *value ? OptionalBoolean::True : OptionalBoolean::False;
}

}  // namespace

FBMediaStatus FBMediaStatus::From(OptionalBoolean sending_audio, OptionalBoolean speaking, bool muted) {
  return {FromArgument(sending_audio), FromArgument(speaking), muted};
}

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

void FBSpaceInstanceParticipant::FromFlatBuffer(const TableView& table) {
  using Wire = wire::SpaceInstanceParticipant;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Read(Wire::VT_MEDIA_STATUS, MediaStatus);
  table.Read(Wire::VT_AVATAR_APPEARANCE, Appearance);
  table.Read(Wire::VT_IS_BLOCKED, IsBlocked);
}

void FBSpaceInstanceParticipant::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::SpaceInstanceParticipant;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  table.WriteRequired(Wire::VT_DISPLAY_NAME, DisplayName);
  table.Write(Wire::VT_MEDIA_STATUS, MediaStatus);
  table.Write(Wire::VT_AVATAR_APPEARANCE_TYPE, v1::avatar::avatar_appearance::Appearance::AppearanceV1);
  table.Write(Wire::VT_AVATAR_APPEARANCE, Appearance);
  table.Write(Wire::VT_IS_BLOCKED, IsBlocked);
}

}  // namespace tandemere::client
