/*
 * Ties the edit-mode request's InstanceId to its field in the generated FlatBuffers table, so that
 * the message can be converted.
 */
#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_customization_generated.h"

namespace tandemere::client {

namespace wire = v1::space_customization;

TD_MESSAGE_FIELDS(FBShowEditSpaceModeRequest, wire::show_edit_space_mode::Request,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID));

}  // namespace tandemere::client
