#include "client/KestryBridge/FlatBuffers/PermissionMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/permissions_generated.h"

namespace tandemere::client {

namespace wire = v1::permissions;

void FBRequestPermissionStateResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_permission_state::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_PERMISSION_STATE, PermissionState);
}

void FBRequestPermissionStateResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_permission_state::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_PERMISSION_STATE, PermissionState);
}

void FBRequestPermissionStateRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_permission_state::Request::VT_PERMISSION, Permission);
}

void FBRequestPermissionStateRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_permission_state::Request::VT_PERMISSION, Permission);
}

void FBRequestPermissionRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_permission::Request::VT_PERMISSION, Permission);
}

void FBRequestPermissionRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::request_permission::Request::VT_PERMISSION, Permission);
}

}  // namespace tandemere::client
