#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/interactables_generated.h"

namespace tandemere::client {

namespace wire = v1::interactables;

void FBInteractableCreatePartyGameSelectedEvent::FromFlatBuffer(const TableView& table) {
  table.Read(wire::create_party_game_selected_event::CreatePartyGameSelectedEvent::VT_GAME_ID, GameId);
}

void FBInteractableCreatePartyGameSelectedEvent::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::create_party_game_selected_event::CreatePartyGameSelectedEvent::VT_GAME_ID, GameId);
}

}  // namespace tandemere::client
