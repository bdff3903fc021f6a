#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/equipment_generated.h"

namespace tandemere::client {

namespace wire = v1::equipment;

void FBSelectEquipmentRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::select_equipment::Request::VT_EQUIPMENT, Equipment);
}

void FBSelectEquipmentRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::select_equipment::Request::VT_EQUIPMENT, Equipment);
}

}  // namespace tandemere::client
