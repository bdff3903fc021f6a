/*
 * Carries user update messages between FlatBuffers tables and plain structs. FromFlatBuffer fills
 * a struct from the slots of a received table, and ToFlatBuffer puts the same fields back, so a
 * field added to one method of a pair is lost in the other direction until it is added there too.
 * The appearance, media, name and blocked requests each hold one list of per-account entries, and
 * each entry type has its own pair of methods. The participants request holds two lists directly.
 * Account IDs pass through unchecked, empty ones included.
 */
#include "client/Space/UserCache/FlatBuffers/UserUpdateMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/avatar_generated.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1;

// The VT_ constants come from the generated schema headers and locate a field through the table's
// vtable, so fields are matched by slot and not by the order of these calls. One message can
// report people leaving and joining at once.
void FBParticipantsChangedRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::space::participants_changed::Request;
  table.Read(Wire::VT_REMOVED_ACCOUNT_IDS, RemovedAccountIds);
  table.Read(Wire::VT_ADDED_PARTICIPANTS, AddedParticipants);
}

void FBParticipantsChangedRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::space::participants_changed::Request;
  table.Write(Wire::VT_REMOVED_ACCOUNT_IDS, RemovedAccountIds);
  table.Write(Wire::VT_ADDED_PARTICIPANTS, AddedParticipants);
}

void FBAccountAppearance::FromFlatBuffer(const TableView& table) {
  using Wire = wire::avatar::update_avatar_appearances::AccountAppearance;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_APPEARANCE, AvatarAppearance);
}

void FBAccountAppearance::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::avatar::update_avatar_appearances::AccountAppearance;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  // A FlatBuffers union takes two slots, one for the type tag and one for the value. Without the
  // tag a reader can't tell which member the value is. It is fixed at AppearanceV1, so writing
  // another kind of appearance means choosing another tag here.
  table.Write(Wire::VT_APPEARANCE_TYPE, v1::avatar::avatar_appearance::Appearance::AppearanceV1);
  table.Write(Wire::VT_APPEARANCE, AvatarAppearance);
}

void FBUpdateAvatarAppearanceRequest::FromFlatBuffer(const TableView& table) {
  // One call covers the whole list. The slots inside an entry are named only in
  // FBAccountAppearance, so a new per-account field goes there and leaves the request alone.
  table.Read(wire::avatar::update_avatar_appearances::Request::VT_ACCOUNT_APPEARANCES, AccountAppearances);
}

void FBUpdateAvatarAppearanceRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::avatar::update_avatar_appearances::Request::VT_ACCOUNT_APPEARANCES, AccountAppearances);
}

void FBAccountMediaStatus::FromFlatBuffer(const TableView& table) {
  using Wire = wire::space::update_media_statuses::AccountMediaStatus;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  // The sending, speaking and muted states travel together as one nested value in a single slot.
  table.Read(Wire::VT_MEDIA_STATUS, MediaStatus);
}

void FBAccountMediaStatus::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::space::update_media_statuses::AccountMediaStatus;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  table.Write(Wire::VT_MEDIA_STATUS, MediaStatus);
}

void FBUpdateMediaStatusRequest::FromFlatBuffer(const TableView& table) {
  // The slot's name is singular, yet it holds the list with one entry per account.
  table.Read(wire::space::update_media_statuses::Request::VT_ACCOUNT_MEDIA_STATUS, AccountMediaStatuses);
}

void FBUpdateMediaStatusRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::space::update_media_statuses::Request::VT_ACCOUNT_MEDIA_STATUS, AccountMediaStatuses);
}

void FBDisplayName::FromFlatBuffer(const TableView& table) {
  using Wire = wire::space::update_display_names::AccountDisplayName;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_DISPLAY_NAME, DisplayName);
}

void FBDisplayName::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::space::update_display_names::AccountDisplayName;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  // FlatBuffers verification turns down a table that lacks a field marked as required, hence the
  // separate call for the name.
  table.WriteRequired(Wire::VT_DISPLAY_NAME, DisplayName);
}

void FBUpdateDisplayNameRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::space::update_display_names::Request::VT_ACCOUNT_DISPLAY_NAMES, AccountDisplayNames);
}

void FBUpdateDisplayNameRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::space::update_display_names::Request::VT_ACCOUNT_DISPLAY_NAMES, AccountDisplayNames);
}

void FBAccountBlockedStatus::FromFlatBuffer(const TableView& table) {
  using Wire = wire::space::update_blocked_statuses::AccountBlockedStatus;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_IS_BLOCKED, IsBlocked);
}

void FBAccountBlockedStatus::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::space::update_blocked_statuses::AccountBlockedStatus;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  table.Write(Wire::VT_IS_BLOCKED, IsBlocked);
}

void FBUpdateBlockedStatusesRequest::FromFlatBuffer(const TableView& table) {
  // Here too a slot with a singular name holds the whole list.
  table.Read(wire::space::update_blocked_statuses::Request::VT_ACCOUNT_BLOCKED_STATUS, AccountBlockedStatuses);
}

void FBUpdateBlockedStatusesRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::space::update_blocked_statuses::Request::VT_ACCOUNT_BLOCKED_STATUS, AccountBlockedStatuses);
}

}  // namespace tandemere::client
