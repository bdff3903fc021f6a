#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/animation/Animator.h"

namespace tandemere::client {

class ActionLibrary;
class DirectionKeys;
class DirectionVirtualStick;
class LocalUserActionController;
class LocalUserDataManager;

/// Steers the local avatar's actions from the animator on its object, whose states name goal triggers. Whenever the
/// avatar's action state changes, it asks for the first goal that the new state allows.
class AutoActionsController : public Component {
 public:
  static void Describe(Fields<AutoActionsController>& fields);

  void ClearGoals() { goal_triggers_.clear(); }
  /// Asks for the goal at once if it is available, and keeps it either way.
  void AddGoal(const std::string& trigger_id);

 protected:
  /// Begin and end feeding the animator's parameters.
  virtual void Setup() = 0;
  virtual void Cleanup() = 0;

  Animator& MyAnimator() const { return *animator_; }

 private:
  void OnCreate() final;
  void OnDestroy() final;

  bool RequestIfAvailable(const std::string& trigger_id);
  void PursueGoals();

  LocalUserActionController* actions_ = nullptr;
  ActionLibrary* action_library_ = nullptr;
  Handle<Animator> animator_;
  std::vector<std::string> goal_triggers_;
  Subscription state_changed_;
};

/// Feeds "MovementSqrMag": from 0 with the stick and the keys released to 1 at full tilt.
class AutoActionsControllerMovement final : public AutoActionsController {
 public:
  static void Describe(Fields<AutoActionsControllerMovement>& fields);

 private:
  void Setup() override;
  void Cleanup() override { direction_changes_.Reset(); }
  void Follow(Signal<Vec2>& direction_changed, float& squared_push);

  Handle<DirectionVirtualStick> virtual_stick_;
  /// Optional.
  Handle<DirectionKeys> direction_keys_;
  // Kept apart, so that letting go of one control doesn't hide that the other is held.
  float stick_squared_push_ = 0;
  float keys_squared_push_ = 0;
  Subscriptions direction_changes_;
};

/// Feeds "ShowGameConsole", and has the simulation hold the character still while the host shows the console.
class AutoActionsControllerShowGamepad final : public AutoActionsController {
 public:
  static void Describe(Fields<AutoActionsControllerShowGamepad>& fields);

 private:
  void Setup() override;
  void Cleanup() override { show_changed_.Reset(); }

  void HandleShowGameConsoleSet(bool show);

  LocalUserDataManager* local_user_ = nullptr;
  Subscription show_changed_;
};

/// On an animator's state: entering it gives the controller on the animator's object its goals.
class AutoActionsSetGoals final : public StateBehaviour {
 public:
  static void Describe(Fields<AutoActionsSetGoals>& fields);

  void OnStateEnter(Animator& animator) override;

 private:
  bool clear_previous_goals_ = true;
  std::vector<std::string> new_goal_triggers_;
};

}  // namespace tandemere::client
