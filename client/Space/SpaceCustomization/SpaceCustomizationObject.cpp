/*
 * Gives a fixed piece its default colour when enabled and then enters it with the room controller,
 * through which later changes reach it by slot id. Disabling takes it out again.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationObject.h"

#include "client/Space/SpaceCustomization/RoomColouring.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"

namespace tandemere::client {

void SpaceCustomizationObject::Describe(Fields<SpaceCustomizationObject>& fields) {
  using Self = SpaceCustomizationObject;
  fields.Injected(&Self::room_controller_);
  fields.Required("slotID", &Self::slot_id_);
  fields.Required("tdModel", &Self::td_model_);
  fields.Authored("defaultColor", &Self::default_color_);
}

void SpaceCustomizationObject::SetColor(const Color& colour) { ColourRoomModel(*td_model_, colour); }

void SpaceCustomizationObject::OnEnable() {
  Reset();
  room_controller_->RegisterObject(*this);
}

void SpaceCustomizationObject::OnDisable() {
  // The controller can be destroyed before this piece, and the handle is then empty.
  if (room_controller_) room_controller_->UnRegisterObject(*this);
}

}  // namespace tandemere::client
