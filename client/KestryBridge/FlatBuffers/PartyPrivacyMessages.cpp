#include "client/KestryBridge/FlatBuffers/PartyPrivacyMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBRequestPartyUpdateRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_party_update::Request;
  table.Read(Wire::VT_PARTY_ID, PartyId);
  table.Read(Wire::VT_PRIVACYMODE, PrivacyMode);
}

void FBRequestPartyUpdateRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_party_update::Request;
  table.Write(Wire::VT_PARTY_ID, PartyId);
  table.Write(Wire::VT_PRIVACYMODE, PrivacyMode);
}

}  // namespace tandemere::client
