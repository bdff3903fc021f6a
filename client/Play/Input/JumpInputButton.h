#pragma once

#include "client/Play/Input/InputSystem.h"
#include "platform/engine/ui/Pointer.h"

namespace tandemere::client {

class LocalUserActionController;
class SimInputProvider;

/// Holds the jump button of the local player's input while it is pressed, and hides its finger from the gestures, so
/// that a jump neither ends a walk nor starts a pan. Like the stick, it stands aside while the local user may not move
/// (the room's edit mode, a locked character), when a jump would do nothing or move someone who should stay put.
class JumpInputButton final : public Component, public PressHandler, public ITouchBypass {
 public:
  /// Before the simulation asks for this frame's input.
  static constexpr int kOrder = -10;

  static void Describe(Fields<JumpInputButton>& fields);

  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer&) override { is_pressed_ = false; }
  int ClaimedFinger() const override { return finger_; }

 private:
  void OnFrame() override;
  void OnDestroy() override { EndBypass(); }

  void EndBypassOnceGone(int finger);
  void EndBypass();

  InputSystem* input_system_ = nullptr;
  InputState* input_ = nullptr;
  SimInputProvider* input_provider_ = nullptr;
  LocalUserActionController* action_controller_ = nullptr;
  bool is_pressed_ = false;
  int finger_ = 0;
  Subscription finger_watch_;
};

}  // namespace tandemere::client
