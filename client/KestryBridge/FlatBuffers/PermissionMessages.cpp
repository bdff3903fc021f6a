#include "client/KestryBridge/FlatBuffers/PermissionMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/permissions_generated.h"

namespace tandemere::client {

namespace wire = v1::permissions;

TD_MESSAGE_FIELDS(FBRequestPermissionStateResponse, wire::request_permission_state::Response,
                  TD_FIELD(Result, VT_RESULT), TD_FIELD(PermissionState, VT_PERMISSION_STATE));

TD_MESSAGE_FIELDS(FBRequestPermissionStateRequest, wire::request_permission_state::Request,
                  TD_FIELD(Permission, VT_PERMISSION));

TD_MESSAGE_FIELDS(FBRequestPermissionRequest, wire::request_permission::Request, TD_FIELD(Permission, VT_PERMISSION));

}  // namespace tandemere::client
