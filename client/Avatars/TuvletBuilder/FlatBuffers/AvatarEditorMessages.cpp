/*
 * Ties the single field of each of three editor requests to its slot in the generated FlatBuffers
 * table.
 */
#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar;

// The hide request and the responses are built from shared message templates, so they have no
// field list here.
TD_MESSAGE_FIELDS(FBShowAvatarEditorRequest, wire::show_avatar_editor::Request,
                  TD_FIELD(VerticalSpaceFromBottom, VT_VERTICAL_SPACE_FROM_BOTTOM));

TD_MESSAGE_FIELDS(FBComponentTypeSelectedRequest, wire::component_type_selected::Request,
                  TD_FIELD(ComponentType, VT_COMPONENT_TYPE));

TD_MESSAGE_FIELDS(FBSetEditedAvatarComponentsRequest, wire::set_edited_avatar_components::Request,
                  TD_FIELD(AvatarComponents, VT_AVATAR_COMPONENTS));

}  // namespace tandemere::client
