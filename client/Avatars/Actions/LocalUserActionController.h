#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Framework.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class ActionLibrary;
class KestryBridgeSystem;
class LocalUserDataManager;
class OnboardingVisibility;
class PlayerInstance;
class PlayerInstanceManager;

/// Follows the local character's action state and flags, and sends the commands that change them. In the root
/// container. Without a running game nothing is sent.
class LocalUserActionController final : public Component {
 public:
  static void Describe(Fields<LocalUserActionController>& fields);

  /// Null, no flags and null while the local user has no character.
  const sim::ActionState* CurrentActionState() const { return action_state_; }
  sim::CharacterFlags CurrentFlags() const { return flags_; }
  PlayerInstance* CurrentLocalPlayerInstance() const { return local_player_; }

  /// False while the character's flags hold it in place, or the room is being edited.
  bool CanMove() const;
  bool CanRotate() const;

  /// Asks for the trigger's action; the simulation refuses one that the current state doesn't allow.
  void RequestActionByTriggerID(const std::string& trigger_id);
  static void StartActionState(sim::AssetRefActionState state);
  /// Sets the flags on the local character, or unsets them.
  static void SetCharacterFlagsCmd(bool set_flags, sim::CharacterFlags flags);
  /// Holds the character still while an onboarding flow covers the space.
  static void HandleShowOnboarding(bool showing);

  /// Raised after the stored value has changed, but not when the character goes away.
  Signal<const sim::ActionState*> OnLocalUserActionStateChanged;
  Signal<sim::CharacterFlags> OnLocalUserCharacterFlagsChanged;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void FollowLocalPlayer(PlayerInstance* instance);
  void AnswerHost();
  void AddCommands();
  void LogState() const;
  void LogHeight() const;

  ActionLibrary* action_library_ = nullptr;
  PlayerInstanceManager* players_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  /// Both onboarding generations.
  std::vector<OnboardingVisibility*> onboardings_;
  console::Console* console_ = nullptr;

  const sim::ActionState* action_state_ = nullptr;
  sim::CharacterFlags flags_{};
  Handle<PlayerInstance> local_player_;
  bool showing_edit_space_mode_ = false;
  Subscriptions subscriptions_;
  Subscriptions player_subscriptions_;
};

}  // namespace tandemere::client
