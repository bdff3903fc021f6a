#include "client/Play/Input/JumpInputButton.h"

#include <algorithm>

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Play/Input/SimInputProvider.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/UiGroup.h"

namespace tandemere::client {

void JumpInputButton::Describe(Fields<JumpInputButton>& fields) {
  fields.Injected(&JumpInputButton::input_system_);
  fields.Injected(&JumpInputButton::input_);
  fields.Injected(&JumpInputButton::input_provider_);
  fields.Injected(&JumpInputButton::action_controller_);
}

void JumpInputButton::OnPointerDown(const Pointer& pointer) {
  is_pressed_ = true;
  finger_ = pointer.FingerId;
  input_system_->RegisterTouchBypass(*this);
  // A lifted finger, the mouse's too, is listed for one more frame, so the bypass can't end with the press. The watch
  // runs as soon as each frame's touches are known: ahead of the gestures, and even if the button has been hidden.
  finger_watch_ = GetEngine().At(Stage::Input, [this, finger = pointer.FingerId] { EndBypassOnceGone(finger); });
}

void JumpInputButton::OnFrame() {
  // Hidden, it takes no new finger; the room's edit mode is the client's alone, and the simulation would still jump.
  Object().Require<UiGroup>().Alpha = action_controller_->CanMove() ? 1 : 0;
  if (is_pressed_) input_provider_->Button0 = true;
}

void JumpInputButton::EndBypassOnceGone(int finger) {
  // One that has only just landed is another finger that has been given the same id.
  const auto is_pressing_finger = [finger](const Touch& touch) {
    return touch.FingerId == finger && touch.Phase != TouchPhase::Began;
  };
  if (std::ranges::none_of(input_->Touches(), is_pressing_finger)) EndBypass();
}

void JumpInputButton::EndBypass() {
  // A button that was hidden under the finger hears of no release.
  is_pressed_ = false;
  finger_watch_.Reset();
  input_system_->DeregisterTouchBypass(*this);
}

}  // namespace tandemere::client
