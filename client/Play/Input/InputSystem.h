#pragma once

#include <set>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::engine {
class InputState;
}

namespace tandemere::client {

class InputManager;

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

}  // namespace tandemere::client
