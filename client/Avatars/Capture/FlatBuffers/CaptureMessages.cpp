/*
 * Pairs the members of the snapshot request and response with their slots in the generated
 * FlatBuffers tables, so that each pairing is declared in one place.
 */
#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar;

TD_MESSAGE_FIELDS(FBGetAvatarSnapshotRequest, wire::get_avatar_snapshot::Request,
                  TD_APPEARANCE(AvatarAppearance, VT_AVATAR_APPEARANCE));

TD_MESSAGE_FIELDS(FBGetAvatarSnapshotResponse, wire::get_avatar_snapshot::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(AvatarImage, VT_AVATAR_IMAGE));

}  // namespace tandemere::client
