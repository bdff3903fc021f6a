#pragma once

#include <set>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::engine {
class InputState;
}  // namespace tandemere::engine

namespace tandemere::client {

class InputManager;
class InputSystem;
class LocalUserActionController;
class SimInputProvider;

/// Something that reads the touches while its `InputManager` is the active one.
class InputProcessor : public Component {
 public:
  virtual void SetInputActive(bool active) = 0;
};

/// A group of processors that listen while this is the enabled manager of the highest layer.
class InputManager final : public Component {
 public:
  static void Describe(Fields<InputManager>& fields);

  int Layer() const { return layer_; }
  bool IsActive() const { return is_active_; }
  /// For the `InputSystem` only.
  void SetInputActive(bool active);

 private:
  void OnEnable() override;
  void OnDisable() override;

  int layer_ = 0;
  std::vector<Handle<InputProcessor>> input_processors_;
  InputSystem* input_system_ = nullptr;
  bool is_active_ = false;
};

/// Marks an on-screen control that claims a finger, which gestures then leave out.
class ITouchBypass {
 public:
  /// The finger that pressed the control.
  virtual int ClaimedFinger() const = 0;

 protected:
  ~ITouchBypass() = default;
};

/// Lets only the enabled `InputManager` of the highest layer listen, and counts the fingers that controls have claimed.
class InputSystem {
 public:
  static void Describe(Dependencies<InputSystem>& needs) { needs.Injected(&InputSystem::input_); }

  void RegisterInputManager(InputManager& manager);
  void DeregisterInputManager(InputManager& manager);

  /// A control counts once, however often it registers. It must deregister before it is freed.
  void RegisterTouchBypass(const ITouchBypass& bypass) { touch_bypasses_.insert(&bypass); }
  void DeregisterTouchBypass(const ITouchBypass& bypass) { touch_bypasses_.erase(&bypass); }
  int TouchBypassCount() const { return static_cast<int>(touch_bypasses_.size()); }
  /// The fingers on the screen that no control has claimed.
  int TotalTouchCount() const;
  bool IsClaimed(int finger) const;

 private:
  void DetermineActiveManager();

  InputState* input_ = nullptr;
  std::vector<InputManager*> input_managers_;
  InputManager* active_manager_ = nullptr;
  std::set<const ITouchBypass*> touch_bypasses_;
};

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
