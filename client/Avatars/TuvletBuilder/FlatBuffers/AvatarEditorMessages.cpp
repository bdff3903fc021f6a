#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar;

void FBShowAvatarEditorRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::show_avatar_editor::Request::VT_VERTICAL_SPACE_FROM_BOTTOM, VerticalSpaceFromBottom);
}

void FBShowAvatarEditorRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::show_avatar_editor::Request::VT_VERTICAL_SPACE_FROM_BOTTOM, VerticalSpaceFromBottom);
}

void FBComponentTypeSelectedRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::component_type_selected::Request::VT_COMPONENT_TYPE, ComponentType);
}

void FBComponentTypeSelectedRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::component_type_selected::Request::VT_COMPONENT_TYPE, ComponentType);
}

void FBSetEditedAvatarComponentsRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::set_edited_avatar_components::Request::VT_AVATAR_COMPONENTS, AvatarComponents);
}

void FBSetEditedAvatarComponentsRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::set_edited_avatar_components::Request::VT_AVATAR_COMPONENTS, AvatarComponents);
}

}  // namespace tandemere::client
