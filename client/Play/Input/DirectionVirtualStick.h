#pragma once

#include "client/Play/Input/VirtualStick.h"

namespace tandemere::client {

class CamRig;
class GestureToActionQuickSelector;
class LocalUserActionController;

/// The stick of the maps with one character for each player. A tap doesn't move it, it gives way to the emote wheel,
/// and it hides while the user may not move.
class DirectionVirtualStick final : public VirtualStick {
 public:
  static void Describe(Fields<DirectionVirtualStick>& fields);

 private:
  void OnFrame() override;
  void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) override;

  Handle<GestureToActionQuickSelector> action_quick_selector_;
  CamRig* cam_rig_ = nullptr;
  LocalUserActionController* action_controller_ = nullptr;
};

}  // namespace tandemere::client
