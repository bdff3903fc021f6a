#pragma once

#include <map>
#include <memory>
#include <string>

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Prelude.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "simulation/model/assets/ActionState.h"

namespace tandemere::client {

class ActionLibrary;
class ActionPlayable;
class AudioManager;
class PlayerFootstepDetector;
class PlayerInstance;
class TuvletAnimator;
class VFXManager;

/// The sounds of the player template.
class PlayerAudioEvents final : public Component {
 public:
  static void Describe(Fields<PlayerAudioEvents>& fields);

  const AudioEventRef& Footstep() const { return footstep_; }

 private:
  AudioEventRef footstep_;
};

/// A copy of a player's avatar that is on loan from their view.
struct TuvletMirror {
  /// What it is released by.
  std::string Guid;
  TuvletInstance& Instance;
  /// Its copy of the timeline that was current when it was made, if there was one; the next action replaces it.
  Handle<ActionPlayable> Playable;
  int32_t PlayableID = 0;
};

/// Shows a player as an avatar from the pool: dresses it, plays their actions on it and makes its feet sound. It sits
/// on the player instance's object, and gives the avatar back when that is cleaned up or disabled.
class PlayerTuvletInstance final : public Component {
 public:
  static void Describe(Fields<PlayerTuvletInstance>& fields);

  bool HasTuvlet() const { return avatar_.Model; }
  /// Null until the player's first avatar has arrived. Don't keep it: it goes on to other players.
  client::TuvletInstance* TuvletInstance() const { return avatar_.Model; }
  /// None while the view is disabled.
  lockstep::PlayerRef PlayerInstanceRef() const;

  /// Makes a copy below `parent` that looks and acts like the avatar until it is released. Throws without an avatar.
  TuvletMirror GetNewTuvletInstanceMirror(SceneObject& parent, int layer);
  /// Null for an unknown id.
  client::TuvletInstance* GetTuvletInstanceMirror(const std::string& mirror_guid) const;
  /// Does nothing for an unknown id.
  void ReleaseTuvletInstanceMirror(const std::string& mirror_guid);

  /// With the name of each signal that the timelines of the avatar and its mirrors pass.
  Signal<const std::string&> OnSignalReceived;
  /// With the id of a mirror that is going back to the pool, as all do when their player goes. Its borrower must forget
  /// it now.
  Signal<const std::string&> OnMirrorReleased;

 private:
  /// The avatar or a mirror, with the timeline that plays on it.
  struct Figure {
    Handle<client::TuvletInstance> Model;
    Handle<ActionPlayable> Playable;
    Subscription Signals;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnLate() override;

  void HandlePlayerInfoFound(lockstep::EntityRef entity);
  void HandleAvatarUpdated(const AvatarDefinition& custom_avatar);
  void HandleActionStateChanged(const sim::ActionState* new_action_state);
  void HandleSetAvatarMods(const sim::AvatarMods& avatar_mods);
  void HandleBlockedStatusUpdated(bool blocked);
  void HandlePlayerInstanceCleanup();
  void HandlePlayerFootstep(Vec3 position);

  void CreateAvatar(const AvatarDefinition& custom_avatar);
  client::TuvletInstance& TakeModel(SceneObject& parent, const AvatarDefinition& custom_avatar);
  void GiveBack(Figure& figure);
  /// Gives the model the current mods and ghost look, and rebuilds it.
  void Dress(client::TuvletInstance& model) const;
  template <class Action>
  void ForEachFigure(Action action);

  void RestartActionPlayable();
  /// Gives the figure a copy of the current timeline, not yet playing.
  ActionPlayable& AddPlayable(Figure& figure);
  static void EndPlayable(Figure& figure);

  /// Points the detector at the avatar's toes, which are new ones whenever its body has been replaced.
  void WatchFeet();

  /// Null for the avatar library's default.
  std::shared_ptr<const AnimatorController> animator_controller_;
  Handle<TuvletAnimator> tuvlet_animator_;
  client::TuvletInstance::Pool* tuvlet_instance_pool_ = nullptr;
  ActionLibrary* action_library_ = nullptr;
  AudioManager* audio_manager_ = nullptr;
  VFXManager* vfx_manager_ = nullptr;

  Handle<PlayerInstance> player_instance_;
  Handle<PlayerFootstepDetector> footstep_detector_;

  Figure avatar_;
  std::map<std::string, Figure> tuvlet_instance_mirrors_;
  const sim::ActionStateAnimation* current_action_state_animation_ = nullptr;
  int32_t current_action_playable_id_ = 0;
  float time_in_action_state_ = 0;
  sim::AvatarMods avatar_mods_;
  bool is_ghost_ = false;
  Subscriptions subscriptions_;
};

/// On a player's avatar model, so that whatever touches the model finds the view. Empty on any other.
class PlayerTuvletInstanceReference final : public ComponentReference<PlayerTuvletInstance> {};

}  // namespace tandemere::client
