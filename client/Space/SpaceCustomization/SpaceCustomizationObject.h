#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::client {

class SpaceCustomizationRoomController;
class TDModel;

/// A fixed piece of the room that is recoloured as a whole: its walls, or its floor.
class SpaceCustomizationObject final : public Component {
 public:
  static void Describe(Fields<SpaceCustomizationObject>& fields);

  const std::string& SlotID() const { return slot_id_; }
  void SetColor(const Color& colour);
  void Reset() { SetColor(default_color_); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  Handle<SpaceCustomizationRoomController> room_controller_;
  std::string slot_id_;
  Handle<TDModel> td_model_;
  Color default_color_{1, 0, 0, 1};
};

}  // namespace tandemere::client
