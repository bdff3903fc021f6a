/*
 * Ties GameId to its slot in the wire table; the header's other messages are empty and need no
 * such mapping.
 */
#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/interactables_generated.h"

namespace tandemere::client {

namespace wire = v1::interactables;

TD_MESSAGE_FIELDS(FBInteractableCreatePartyGameSelectedEvent,
                  wire::create_party_game_selected_event::CreatePartyGameSelectedEvent, TD_FIELD(GameId, VT_GAME_ID));

}  // namespace tandemere::client
