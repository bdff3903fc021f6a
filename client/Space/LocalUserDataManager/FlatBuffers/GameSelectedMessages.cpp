#include "client/Space/LocalUserDataManager/FlatBuffers/GameSelectedMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBUpdateSelfGameSelectedRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::update_self_game_selected::Request::VT_SHOW_GAME_CONSOLE, ShowGameConsole);
}

void FBUpdateSelfGameSelectedRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::update_self_game_selected::Request::VT_SHOW_GAME_CONSOLE, ShowGameConsole);
}

}  // namespace tandemere::client
