/*
 * Reads and writes the one field of the edit-mode request. Both directions use the same generated
 * field offset, which is what lets one find what the other wrote; a further field needs a line in
 * each.
 */
#include "client/Avatars/Actions/FlatBuffers/EditSpaceModeMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_customization_generated.h"

namespace tandemere::client {

namespace wire = v1::space_customization;

void FBShowEditSpaceModeRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::show_edit_space_mode::Request::VT_INSTANCE_ID, InstanceId);
}

void FBShowEditSpaceModeRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::show_edit_space_mode::Request::VT_INSTANCE_ID, InstanceId);
}

}  // namespace tandemere::client
