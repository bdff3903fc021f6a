/*
 * Copies the snapshot request and response between their structs and FlatBuffers tables, with one
 * method for each direction. The two methods of a message must agree on its slots, or a value
 * would be lost on the round trip.
 */
#include "client/Avatars/Capture/FlatBuffers/SnapshotMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar;

void FBGetAvatarSnapshotRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::get_avatar_snapshot::Request::VT_AVATAR_APPEARANCE, AvatarAppearance);
}

void FBGetAvatarSnapshotRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::get_avatar_snapshot::Request;
  // A FlatBuffers union takes two fields, a type tag and a value. Without the tag, a reader
  // couldn't tell which table the value holds.
  table.Write(Wire::VT_AVATAR_APPEARANCE_TYPE, v1::avatar::avatar_appearance::Appearance::AppearanceV1);
  table.Write(Wire::VT_AVATAR_APPEARANCE, AvatarAppearance);
}

void FBGetAvatarSnapshotResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::get_avatar_snapshot::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_AVATAR_IMAGE, AvatarImage);
}

void FBGetAvatarSnapshotResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::get_avatar_snapshot::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_AVATAR_IMAGE, AvatarImage);
}

}  // namespace tandemere::client
