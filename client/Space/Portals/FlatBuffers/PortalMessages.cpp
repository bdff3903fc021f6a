#include "client/Space/Portals/FlatBuffers/PortalMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBRequestJoinPortalRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_join_portal::Request;
  table.Read(Wire::VT_SESSION_ID, SessionId);
  table.Read(Wire::VT_DESTINATION_SPACE_ID, DestinationId);
  table.Read(Wire::VT_NUMACCOUNTS, NumAccounts);
}

void FBRequestJoinPortalRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_join_portal::Request;
  table.Write(Wire::VT_SESSION_ID, SessionId);
  table.Write(Wire::VT_DESTINATION_SPACE_ID, DestinationId);
  table.Write(Wire::VT_NUMACCOUNTS, NumAccounts);
}

}  // namespace tandemere::client
