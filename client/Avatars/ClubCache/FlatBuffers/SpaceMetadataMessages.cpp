/*
 * Ties the members of the space update message to their slots in the FlatBuffers schema, so that
 * the message can be read and written.
 */
#include "client/Avatars/ClubCache/FlatBuffers/SpaceMetadataMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBUpdateSpace, wire::update_space_metadata::Request, TD_FIELD(DisplayName, VT_DISPLAY_NAME),
                  TD_FIELD(EmojiLogo, VT_EMOJI_LOGO),
                  TD_FIELD(EmojiLogoBackgroundColor, VT_EMOJI_LOGO_BACKGROUND_COLOR));

}  // namespace tandemere::client
