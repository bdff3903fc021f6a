/*
 * Feeds input and host state into an animator, and turns the states it enters into requests for
 * avatar actions. Entering a state hands its goal triggers to the controller on the same object,
 * which requests those available now and keeps the whole list. Each later change of the local
 * user's action state goes through that list again, so a goal that needs steps in between is
 * reached once the avatar gets to a state that allows it.
 */
#include "client/Avatars/Actions/AutoActions.h"

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Play/Input/MovementKeys.h"
#include "client/Play/Input/VirtualStick.h"
#include "client/Session/SimRunnerExtensions.h"
#include "simulation/model/commands/CharacterCommands.h"

namespace tandemere::client {
namespace {

constexpr ParameterId MOVEMENT_SQR_MAG_PARAM = "MovementSqrMag";
constexpr ParameterId SHOW_GAME_CONSOLE_PARAM = "ShowGameConsole";

}  // namespace

void AutoActionsController::Describe(Fields<AutoActionsController>& fields) {
  fields.Injected(&AutoActionsController::actions_);
  fields.Injected(&AutoActionsController::action_library_);
}

void AutoActionsController::OnCreate() {
  animator_ = &Object().Require<Animator>();
  state_changed_ = actions_->OnLocalUserActionStateChanged.Subscribe([this](const auto*) { PursueGoals(); });
  // Last, because a derived Setup() may already write to the animator, as the one for the game
  // console does.
  Setup();
}

void AutoActionsController::OnDestroy() {
  state_changed_.Reset();
  Cleanup();
}

void AutoActionsController::AddGoal(const std::string& trigger_id) {
  RequestIfAvailable(trigger_id);
  goal_triggers_.push_back(trigger_id);
}

bool AutoActionsController::RequestIfAvailable(const std::string& trigger_id) {
  if (!action_library_->IsTriggerAvailableFromState(trigger_id, actions_->CurrentActionState())) return false;
  actions_->RequestActionByTriggerID(trigger_id);
  return true;
}

// The order of the list is the priority: with goals A and B both available, A is requested and B
// isn't. A requested goal stays listed, so it is tried again at the next change.
void AutoActionsController::PursueGoals() {
  for (const std::string& goal : goal_triggers_) {
    if (RequestIfAvailable(goal)) return;
  }
}

void AutoActionsControllerMovement::Describe(Fields<AutoActionsControllerMovement>& fields) {
  fields.Inherit<AutoActionsController>();
  fields.Required("virtualStick", &AutoActionsControllerMovement::virtual_stick_);
  fields.Authored("directionKeys", &AutoActionsControllerMovement::direction_keys_);
}

void AutoActionsControllerMovement::Setup() {
  Follow(virtual_stick_->OnInputDirectionChanged, stick_squared_push_);
  if (direction_keys_) Follow(direction_keys_->OnInputDirectionChanged, keys_squared_push_);
}

// The larger squared push wins: the stick at (0.3, 0.4) gives 0.25, and with the keys at (0, 1)
// the parameter is 1. The handler holds a reference to a member, so the subscription must not
// outlive this object; Cleanup() ends it.
void AutoActionsControllerMovement::Follow(Signal<Vec2>& direction_changed, float& squared_push) {
  direction_changes_ += direction_changed.Subscribe([this, &squared_push](Vec2 direction) {
    squared_push = SquaredLength(direction);
    MyAnimator().SetFloat(MOVEMENT_SQR_MAG_PARAM, std::max(stick_squared_push_, keys_squared_push_));
  });
}

void AutoActionsControllerShowGamepad::Describe(Fields<AutoActionsControllerShowGamepad>& fields) {
  fields.Inherit<AutoActionsController>();
  fields.Injected(&AutoActionsControllerShowGamepad::local_user_);
}

void AutoActionsControllerShowGamepad::Setup() {
  show_changed_ =
      local_user_->OnShowGameConsoleSet.Subscribe(this, &AutoActionsControllerShowGamepad::HandleShowGameConsoleSet);
  // The signal reports later changes, so the present value is set here; it goes to the animator
  // alone, without a command to the simulation.
  MyAnimator().SetBool(SHOW_GAME_CONSOLE_PARAM, local_user_->ShowGameConsole());
}

void AutoActionsControllerShowGamepad::HandleShowGameConsoleSet(bool show) {
  MyAnimator().SetBool(SHOW_GAME_CONSOLE_PARAM, show);
  sim::UsingGameLauncherCmd command;
  command.Value = show;
  SimRunnerExtensions::SendIfPlaying(command);
}

void AutoActionsSetGoals::Describe(Fields<AutoActionsSetGoals>& fields) {
  fields.Authored("clearPreviousGoals", &AutoActionsSetGoals::clear_previous_goals_);
  fields.Authored("newGoalTriggers", &AutoActionsSetGoals::new_goal_triggers_);
}

void AutoActionsSetGoals::OnStateEnter(Animator& animator) {
  auto& controller = animator.Object().Require<AutoActionsController>();
  // Clearing after the loop would drop the goals just added.
  if (clear_previous_goals_) controller.ClearGoals();
  for (const std::string& goal : new_goal_triggers_) controller.AddGoal(goal);
}

}  // namespace tandemere::client
