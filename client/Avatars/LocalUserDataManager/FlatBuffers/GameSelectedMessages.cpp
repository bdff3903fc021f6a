/*
 * Ties the game console request's flag to its slot in the FlatBuffers schema, for reading and
 * writing the message.
 */
#include "client/Avatars/LocalUserDataManager/FlatBuffers/GameSelectedMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBUpdateSelfGameSelectedRequest, wire::update_self_game_selected::Request,
                  TD_FIELD(ShowGameConsole, VT_SHOW_GAME_CONSOLE));

}  // namespace tandemere::client
