/*
 * Maps the equipment selection request onto the generated schema: its one field, Equipment, is
 * found under VT_EQUIPMENT.
 */
#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/equipment_generated.h"

namespace tandemere::client {

namespace wire = v1::equipment;

TD_MESSAGE_FIELDS(FBSelectEquipmentRequest, wire::select_equipment::Request, TD_FIELD(Equipment, VT_EQUIPMENT));

}  // namespace tandemere::client
