/*
 * Mirrors the local character's action state and flags, and sends commands to the simulation on
 * behalf of the avatar code, the party events, the onboarding flows and the console. Sending a
 * command leaves the mirrored values alone: they change when the player instance reports a change,
 * and are cleared when there is no instance. Subscriptions are kept in two groups, one for the
 * controller's whole life and one for the current player instance, so that changing the instance
 * replaces only the second.
 */
#include "client/Avatars/Actions/LocalUserActionController.h"

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/Actions/OnboardingVisibility.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "schemas/space_customization_generated.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/CharacterCommands.h"

namespace tandemere::client {
namespace {

using SimRunnerExtensions::SendIfPlaying;

template <class Command>
void SendFlags(sim::CharacterFlags flags) {
  Command command;
  command.Flags = flags;
  SendIfPlaying(command);
}

void SendInParty(bool in_party) {
  sim::InPartyCmd command;
  command.Value = in_party;
  SendIfPlaying(command);
}

}  // namespace

TD_MESSAGE_FIELDS(FBShowEditSpaceModeRequest, v1::space_customization::show_edit_space_mode::Request,
                  TD_FIELD(InstanceId, VT_INSTANCE_ID));

void LocalUserActionController::Describe(Fields<LocalUserActionController>& fields) {
  fields.Injected(&LocalUserActionController::action_library_);
  fields.Injected(&LocalUserActionController::players_);
  fields.Injected(&LocalUserActionController::bridge_);
  fields.Injected(&LocalUserActionController::local_user_);
  fields.Injected(&LocalUserActionController::onboardings_);
  fields.Injected(&LocalUserActionController::console_);
}

void LocalUserActionController::OnCreate() {
  subscriptions_ +=
      players_->OnLocalPlayerInstanceChanged.Subscribe(this, &LocalUserActionController::FollowLocalPlayer);
  subscriptions_ += local_user_->OnLocalUserLeftParty.Subscribe([](const auto&) { SendInParty(false); });
  subscriptions_ += local_user_->OnLocalUserJoinedParty.Subscribe([](const auto&) { SendInParty(true); });
  for (OnboardingVisibility* onboarding : onboardings_) {
    subscriptions_ += onboarding->OnShowOnboarding.Subscribe(&HandleShowOnboarding);
  }
  AnswerHost();
  AddCommands();
}

void LocalUserActionController::OnDestroy() {
  subscriptions_.Reset();
  player_subscriptions_.Reset();
}

// Any one of the three conditions is enough to hold the character. With RotationDisabled as the
// only flag, this is still true and CanRotate() is false; edit mode has no effect on CanRotate().
bool LocalUserActionController::CanMove() const {
  return !IsFlagSet(flags_, sim::CharacterFlags::MovementDisabled) &&
         !IsFlagSet(flags_, sim::CharacterFlags::Kinematic) && !showing_edit_space_mode_;
}

bool LocalUserActionController::CanRotate() const { return !IsFlagSet(flags_, sim::CharacterFlags::RotationDisabled); }

// Without a running game the request is dropped silently, before the lookup, so an unknown trigger
// is only warned about while a game runs. A known one is turned into its asset reference, which is
// what the command carries.
void LocalUserActionController::RequestActionByTriggerID(const std::string& trigger_id) {
  if (!SimRunnerExtensions::IsSimDefaultGameRunning()) return;
  if (const auto state = action_library_->TryGetActionAssetRef(trigger_id)) return StartActionState(*state);
  TD_LOG_WARNING("No such trigger, '{0}'.", trigger_id);
}

void LocalUserActionController::StartActionState(sim::AssetRefActionState state) {
  sim::ActionStateCmd command;
  command.AssetRefActionState = state;
  SendIfPlaying(command);
}

// Setting and unsetting are separate commands, each carrying just the flags to change.
// CurrentFlags() doesn't show the result until the player instance reports it.
void LocalUserActionController::SetCharacterFlagsCmd(bool set_flags, sim::CharacterFlags flags) {
  if (set_flags) {
    SendFlags<sim::SetCharacterFlagsCmd>(flags);
  } else {
    SendFlags<sim::UnsetCharacterFlagsCmd>(flags);
  }
}

// Kinematic is one of the flags that CanMove() checks, so movement stops once the flag comes back
// from the simulation. Without a running game the change is logged and not sent.
void LocalUserActionController::HandleShowOnboarding(bool showing) {
  if (SimRunnerExtensions::IsSimDefaultGameRunning())
    return SetCharacterFlagsCmd(showing, sim::CharacterFlags::Kinematic);
  TD_LOG_WARNING("Local user handling show onboarding: {0}, but {1} == false", showing, "IsSimDefaultGameRunning");
}

// Dropping the old subscriptions first matters even for the same instance: otherwise each repeat
// would add another pair of handlers, and one change would be raised several times. Without a
// character the mirrored values are cleared, so no reader is left with the old character's state.
void LocalUserActionController::FollowLocalPlayer(PlayerInstance* instance) {
  // The manager repeats itself whenever the same instance reads its player again.
  player_subscriptions_.Reset();
  local_player_ = instance;
  if (!instance) {
    action_state_ = nullptr;
    flags_ = {};
    return;
  }
  player_subscriptions_ += instance->OnActionStateChanged.Subscribe([this](const sim::ActionState* state) {
    // Stored before raising, because listeners read it back: AutoActionsController ignores the
    // signal's argument and checks its goals against CurrentActionState().
    action_state_ = state;
    OnLocalUserActionStateChanged.Raise(state);
  });
  player_subscriptions_ += instance->OnCharacterFlagsChanged.Subscribe([this](sim::CharacterFlags flags) {
    flags_ = flags;
    OnLocalUserCharacterFlagsChanged.Raise(flags);
  });
}

// The two party requests are acknowledged at once, under the id of the request, and change nothing
// here. The two edit-mode requests only switch the flag that CanMove() reads.
void LocalUserActionController::AnswerHost() {
  subscriptions_ += bridge_->SubscribeToTask<FBShowPreStartBreakoutPartyRequest>(
      [this](auto&, const RequestId& id) { bridge_->SendResponseToNative(FBShowPreStartBreakoutPartyResponse{}, id); });
  subscriptions_ += bridge_->SubscribeToTask<FBHidePreStartBreakoutPartyRequest>(
      [this](auto&, const RequestId& id) { bridge_->SendResponseToNative(FBHidePreStartBreakoutPartyResponse{}, id); });
  // The room's controller answers these two.
  subscriptions_ +=
      bridge_->SubscribeToTask<FBShowEditSpaceModeRequest>([this](auto&, auto&) { showing_edit_space_mode_ = true; });
  subscriptions_ +=
      bridge_->SubscribeToTask<FBHideEditSpaceModeRequest>([this](auto&, auto&) { showing_edit_space_mode_ = false; });
}

// The party commands feed a simulated message into the bridge instead of calling a handler, so
// they take the route of a real request from the host. The subscriptions end in OnDestroy(), which
// the handlers that capture this object depend on.
void LocalUserActionController::AddCommands() {
  subscriptions_ += console_->Add("local.action triggerID", "Triggers an action on the local player!", this,
                                  &LocalUserActionController::RequestActionByTriggerID);
  subscriptions_ += console_->Add("local.dump-state", "Logs information about local user's current action state.",
                                  [this] { LogState(); });
  subscriptions_ +=
      console_->Add("local.show-pre-start-breakout-party", "Shows pre-start breakout party, whatever that is.",
                    [this] { bridge_->SimulateIncomingMessage(FBShowPreStartBreakoutPartyRequest{}); });
  subscriptions_ += console_->Add("local.hide-pre-start-breakout-party", "Hides pre-start breakout party.",
                                  [this] { bridge_->SimulateIncomingMessage(FBHidePreStartBreakoutPartyRequest{}); });
  subscriptions_ +=
      console_->Add("local.set-char-flags set flags", "Sets or unsets the desired flags on the local user's character.",
                    [](bool set, sim::CharacterFlags flags) { SetCharacterFlagsCmd(set, flags); });
  subscriptions_ += console_->Add("local.how-tall",
                                  "Tells us how tall the local user is, so they know what rides it is safe to go on.",
                                  [this] { LogHeight(); });
}

void LocalUserActionController::LogState() const {
  if (!action_state_) return;
  // Each id brings its own leading space: "sit" and "wave" give "next: sit wave", and no available
  // trigger leaves nothing after the colon.
  std::string triggers;
  for (const std::string& id : action_library_->AllIDs()) {
    if (action_library_->IsTriggerAvailableFromState(id, action_state_)) triggers += " " + id;
  }
  TD_LOG("Action state '{0}'; next:{1}", action_state_->Path, triggers);
}

// Logs nothing unless there is a character, its object has the view component and that view has
// its tuvlet.
void LocalUserActionController::LogHeight() const {
  const auto* view = local_player_ ? local_player_->Object().Get<PlayerTuvletInstance>() : nullptr;
  if (view && view->HasTuvlet()) TD_LOG("The local user is {0} tall.", view->TuvletInstance()->Height());
}

}  // namespace tandemere::client
