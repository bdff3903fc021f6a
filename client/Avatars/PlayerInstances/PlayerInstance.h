#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/engine/scene/Installer.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/PlayerRef.h"

namespace tandemere::lockstep {
class SimGame;
}
namespace tandemere::runner {
class EntityView;
}
namespace tandemere::sim {
class ActionState;
struct AvatarMods;
enum class CharacterFlags : int32_t;
class RuntimePlayer;
}  // namespace tandemere::sim

namespace tandemere::client {

class AnalyticsSystem;
class PlayerInstanceManager;
class PlayerInstancePool;

/// The top of the pooled template that shows one character. It learns from the simulation who that is, and relays every
/// change to that player to the template's other components, which subscribe while they are enabled.
class PlayerInstance final : public Component {
 public:
  using Pool = PlayerInstancePool;

  static void Describe(Fields<PlayerInstance>& fields);

  /// None for a test avatar, and for a character whose player has disconnected.
  lockstep::PlayerRef PlayerRef() const { return player_; }
  lockstep::EntityRef EntityRef() const { return entity_; }
  /// The account id.
  const std::string& KestryID() const { return kestry_id_; }
  bool IsLocal() const { return is_local_; }
  /// The last avatar that it was given.
  const client::AvatarDefinition& AvatarDefinition() const { return avatar_; }

  void Setup(Vec3 position, Quat rotation) { Object().SetPose(position, rotation); }
  /// Reads the player, and registers with the manager.
  void GetPlayerInfo(lockstep::SimGame& game);
  /// Reads the player, the action state and the flags from the verified frame.
  void RefreshPlayerInfo(lockstep::SimGame& game);
  /// Unregisters. Does nothing for an instance that isn't registered.
  void CleanUp();

  void SetPlayerAvatar(const client::AvatarDefinition& custom_avatar);
  void SetPlayerDisplayName(const std::string& display_name);
  void SetPlayerSendingAudioStatus(std::optional<bool> sending) { OnSendingAudioStatusUpdated.Raise(sending); }
  void SetPlayerSpeakingStatus(std::optional<bool> speaking) { OnSpeakingStatusUpdated.Raise(speaking); }
  void SetMutedStatus(bool muted) { OnMutedStatusUpdated.Raise(muted); }
  void SetBlockedStatus(bool blocked) { OnBlockedStatusUpdated.Raise(blocked); }
  void SetNewActionState(const sim::ActionState* state) { OnActionStateChanged.Raise(state); }
  void SetChangedFlags(sim::CharacterFlags flags) { OnCharacterFlagsChanged.Raise(flags); }
  void SetAvatarMods(const sim::AvatarMods& mods) { OnPlayerSetAvatarMods.Raise(mods); }

  /// Chooses the account's own colour by the id's first letter or digit, and shows it.
  void SetPlayerColor(std::string_view kestry_id);
  /// Shows another colour, such as a party's, until `ResetPlayerColor`.
  void SetPlayerColor(Color color) { OnPlayerColorUpdated.Raise(color); }
  void ResetPlayerColor() { OnPlayerColorUpdated.Raise(player_color_); }

  /// With whether the player is local, their number (1 to 64; 0 and a null record for nobody) and their character.
  Signal<bool, int, lockstep::EntityRef, const sim::RuntimePlayer*> OnPlayerInfoFound;
  /// The instance is being unregistered.
  Signal<> OnPlayerCleanup;
  Signal<const client::AvatarDefinition&> OnAvatarUpdated;
  Signal<const std::string&> OnDisplayNameUpdated;
  Signal<std::optional<bool>> OnSendingAudioStatusUpdated;
  Signal<std::optional<bool>> OnSpeakingStatusUpdated;
  /// Muted and blocked are the local user's choices about this player.
  Signal<bool> OnMutedStatusUpdated;
  Signal<bool> OnBlockedStatusUpdated;
  Signal<Color> OnPlayerColorUpdated;
  /// The state may be null.
  Signal<const sim::ActionState*> OnActionStateChanged;
  Signal<sim::CharacterFlags> OnCharacterFlagsChanged;
  Signal<const sim::AvatarMods&> OnPlayerSetAvatarMods;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override { CleanUp(); }

  Task<> CheckForDataRoutine();
  void ReportMissingData() const;

  std::vector<Color> player_colors_{kWhite};
  Handle<PlayerInstanceManager> manager_;
  AnalyticsSystem* analytics_ = nullptr;

  runner::EntityView* entity_view_ = nullptr;
  lockstep::PlayerRef player_;
  lockstep::EntityRef entity_;
  std::string kestry_id_;
  client::AvatarDefinition avatar_;
  Color player_color_;
  bool is_local_ = false;
  bool has_name_ = false;
  bool has_avatar_ = false;
  Subscription instantiated_;
};

/// Lends out instances at a position and rotation.
class PlayerInstancePool final : public ComponentPool<PlayerInstance, Vec3, Quat> {
  void SetUp(PlayerInstance& instance, Vec3 position, Quat rotation) override { instance.Setup(position, rotation); }
  void CleanUp(PlayerInstance& instance) override { instance.CleanUp(); }
};

/// On the template's colliders, so that whatever hits one finds the player.
class PlayerInstanceReference final : public ComponentReference<PlayerInstance> {};

/// Whether an object, such as that of a collider that was hit, refers to the local user's player instance.
inline bool IsLocalPlayer(const SceneObject& object) {
  const auto* player = object.Get<PlayerInstanceReference>();
  return player && player->Reference() && player->Reference()->IsLocal();
}

}  // namespace tandemere::client
