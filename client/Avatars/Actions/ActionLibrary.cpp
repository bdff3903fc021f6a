/*
 * Connects trigger ids with action states and playable ids with timeline templates. The authored
 * lists are read through the field descriptions, and Init turns them into the look-ups that the
 * queries use. Until Init has run, the queries find nothing, and a link added later needs another
 * Init before it can be found. The installer at the end does this for the library it binds, and
 * RegisterActions makes the types known to the engine.
 */
#include "client/Avatars/Actions/ActionLibrary.h"

#include <algorithm>

#include "client/Avatars/Actions/ActionPlayable.h"
#include "client/Avatars/Actions/AutoActions.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/scene/Installer.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/assets/ActionState.h"

namespace tandemere::client {

void ActionLibrary::TriggerableActionState::Describe(Fields<TriggerableActionState>& fields) {
  fields.Required("triggerID", &TriggerableActionState::TriggerID);
  fields.Required("actionState", &TriggerableActionState::ActionState);
}

void ActionLibrary::PlayableAssetLinks::Describe(Fields<PlayableAssetLinks>& fields) {
  fields.Required("playableID", &PlayableAssetLinks::PlayableID);
  fields.Required("actionPlayable", &PlayableAssetLinks::ActionPlayable);
}

void ActionLibrary::Describe(Fields<ActionLibrary>& fields) {
  fields.Authored("triggerableActionStates", &ActionLibrary::triggerable_action_states_);
  fields.Authored("playableAssetLinks", &ActionLibrary::playable_asset_links_);
}

// Clearing first allows repeated calls; otherwise the ids of the last call would count as
// duplicates.
void ActionLibrary::Init() {
  action_states_by_trigger_id_.clear();
  all_ids_.clear();
  action_playables_by_id_.clear();

  const auto add = [this](auto& table, const auto& id, const auto& value) {
    // emplace leaves an existing entry alone and returns false, which is how a repeated id shows.
    // The two tables are separate, so an id has to be unique just within its own.
    if (!table.emplace(id, value).second) throw ArgumentError(Format("{0} has the id '{1}' twice.", Name(), id));
  };
  for (const auto& [trigger_id, action_state] : triggerable_action_states_) {
    add(action_states_by_trigger_id_, trigger_id, action_state);
    // Kept beside the map because the map sorts by id and would lose the authored order.
    all_ids_.push_back(trigger_id);
  }
  for (const auto& [playable_id, playable] : playable_asset_links_) add(action_playables_by_id_, playable_id, playable);
}

// The trigger's action state must be among the current state's next states. A null state or a
// non-interruptible animation answers false before the id is looked up, so an unknown id is logged
// just when the state itself would allow a change.
bool ActionLibrary::IsTriggerAvailableFromState(std::string_view trigger_id, const sim::ActionState* state) const {
  if (!state) return false;
  const auto* animation = dynamic_cast<const sim::ActionStateAnimation*>(state);
  if (animation && animation->NonInterruptible) return false;

  const std::optional<sim::AssetRefActionState> wanted = TryGetActionAssetRef(trigger_id);
  if (!wanted) {
    TD_LOG_WARNING("Action library does not contain trigger ID '{0}' so it will never be available.", trigger_id);
    return false;
  }
  return std::ranges::find(state->AllNextStates, *wanted) != state->AllNextStates.end();
}

std::optional<sim::AssetRefActionState> ActionLibrary::TryGetActionAssetRef(std::string_view trigger_id) const {
  // The map's transparent comparison lets a string_view be looked up without making a string.
  const auto entry = action_states_by_trigger_id_.find(trigger_id);
  if (entry == action_states_by_trigger_id_.end()) return std::nullopt;
  return entry->second;
}

// Null can also mean a known id whose link has no template, as AddNewPlayableAssetLink creates.
TemplateRef ActionLibrary::TryGetActionPlayable(int32_t playable_id) const {
  const auto entry = action_playables_by_id_.find(playable_id);
  return entry == action_playables_by_id_.end() ? nullptr : entry->second;
}

namespace {

class ActionSystemInstaller final : public Installer {
 public:
  static void Describe(Fields<ActionSystemInstaller>& fields) {
    fields.Required("actionLibrary", &ActionSystemInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<ActionLibrary>().FromInstance(library_).Eager();
    // Runs before the controller is bound, so that the look-ups are filled by the time anything is
    // built on this binding. A repeated id in the data makes the installation throw here.
    library_->Init();
    container.Bind<LocalUserActionController>().Eager();
  }

  std::shared_ptr<ActionLibrary> library_;
};

}  // namespace

void RegisterActions(Engine& engine) {
  engine.Register<ActionSystemInstaller, ActionLibrary, ActionPlayable, ActionStateAsset, ActionStateAnimationAsset>();
  engine.Register<AutoActionsControllerMovement, AutoActionsControllerShowGamepad>();
  // State behaviours have a registry of their own, apart from the engine's.
  engine.Get<StateBehaviours>().Register<AutoActionsSetGoals>();
}

}  // namespace tandemere::client
