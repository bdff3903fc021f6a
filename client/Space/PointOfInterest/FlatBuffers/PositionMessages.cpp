#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

namespace wire = v1::space;

void FBTuvletPosition::FromFlatBuffer(const TableView& table) {
  using Wire = wire::get_tuvlet_positions::TuvletPosition;
  table.Read(Wire::VT_ACCOUNT_ID, AccountId);
  table.Read(Wire::VT_POSITION, Position);
}

void FBTuvletPosition::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::get_tuvlet_positions::TuvletPosition;
  table.Write(Wire::VT_ACCOUNT_ID, AccountId);
  table.Write(Wire::VT_POSITION, Position);
}

void FBGetTuvletPositionsResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::get_tuvlet_positions::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_POSITIONS, Positions);
}

void FBGetTuvletPositionsResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::get_tuvlet_positions::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_POSITIONS, Positions);
}

}  // namespace tandemere::client
