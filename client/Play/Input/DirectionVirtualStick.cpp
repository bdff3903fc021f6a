/*
 * Steers the stick each frame while the action controller lets the user move, and passes a drag on
 * to it unless the emote wheel has a claim on that gesture.
 */
#include "client/Play/Input/DirectionVirtualStick.h"

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"

namespace tandemere::client {

void DirectionVirtualStick::Describe(Fields<DirectionVirtualStick>& fields) {
  fields.Inherit<VirtualStick>();
  fields.Authored("midPt", &DirectionVirtualStick::mid_point_);
  fields.Required("actionQuickSelector", &DirectionVirtualStick::action_quick_selector_);
  fields.Injected(&DirectionVirtualStick::cam_rig_);
  fields.Injected(&DirectionVirtualStick::action_controller_);
}

void DirectionVirtualStick::OnFrame() {
  const bool can_move = action_controller_->CanMove();
  SetVisible(can_move);
  if (can_move) Steer();
}

void DirectionVirtualStick::HandleGestureContinued(Vec2 position, bool confirmed_non_tap) {
  // A finger that slides off the avatar before the hold time is up loses the wheel's claim, so the
  // same drag then begins to push the stick.
  if (!confirmed_non_tap || action_quick_selector_->TouchingLocalPlayer()) return;
  if (action_quick_selector_->IsShowingActions()) {
    ResetStick();
  } else {
    PushTo(position, *cam_rig_->PrimaryCamera);
  }
}

}  // namespace tandemere::client
