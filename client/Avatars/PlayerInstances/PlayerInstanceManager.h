#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::runner {
class EventDispatcher;
}
namespace tandemere::sim {
struct EventActionStateChanged;
struct EventAvatarModsComponentsUpdated;
struct EventCharacterFlagsUpdated;
struct EventPlayerEntityDestroyed;
struct EventSetTuvletAvatar;
}  // namespace tandemere::sim

namespace tandemere::client {

class AvatarGenerator;
class KestryBridgeSystem;
class UserCache;

/// Knows the player instances by account, and routes the user cache's updates and the simulation's events to them. It
/// lives in the root container; the instances belong to their map's pool, and leave the registry before they go.
class PlayerInstanceManager final : public Component {
 public:
  static void Describe(Fields<PlayerInstanceManager>& fields);

  /// Null while the local user has no character.
  PlayerInstance* LocalPlayer() const { return local_player_; }
  /// In the order they registered.
  const std::vector<PlayerInstance*>& AllInstances() const { return instances_; }
  const std::map<std::string, PlayerInstance*, std::less<>>& InstancesByAccountID() const { return by_account_; }
  /// Null for an account with no instance.
  PlayerInstance* Find(std::string_view account_id) const;
  bool IsRegistered(const PlayerInstance& instance) const;

  /// Replaces an older instance of the same account, and fills the new one from the user cache.
  void AddInstance(PlayerInstance& instance);
  void RemoveInstance(PlayerInstance& instance);
  void SetAsLocalPlayer(PlayerInstance& instance);
  void ClearLocalPlayer();

  /// Raised once the instance is registered, coloured, dressed and named.
  Signal<PlayerInstance&> OnPlayerInstantiated;
  /// With null when it is cleared. Repeats whenever the same instance reads its player again.
  Signal<PlayerInstance*> OnLocalPlayerInstanceChanged;

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void FollowSimulation();
  void FollowUserCache();
  void AddCommands();
  void FillFromCache(PlayerInstance& instance);
  void OnActionStateChanged(const sim::EventActionStateChanged& event);
  void OnAvatarModsUpdated(const sim::EventAvatarModsComponentsUpdated& event);
  void OnFlagsUpdated(const sim::EventCharacterFlagsUpdated& event);
  void OnPlayerEntityDestroyed(const sim::EventPlayerEntityDestroyed& event);
  void OnSetTuvletAvatar(const sim::EventSetTuvletAvatar& event);
  bool IsSuppliedByHost(const std::string& account_id) const;

  KestryBridgeSystem* bridge_ = nullptr;
  UserCache* user_cache_ = nullptr;
  AvatarGenerator* avatar_generator_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  console::Console* console_ = nullptr;

  PlayerInstance* local_player_ = nullptr;
  std::vector<PlayerInstance*> instances_;
  std::map<std::string, PlayerInstance*, std::less<>> by_account_;
  /// The accounts about which the user cache holds nothing but what was made up here for a test avatar.
  std::set<std::string> made_up_accounts_;
  Subscriptions subscriptions_;
};

/// The view updater of the maps with one character for each player, whose views come from a pool.
class InjectingEntityViewUpdater final : public runner::EntityViewUpdater {
 public:
  static void Describe(Fields<InjectingEntityViewUpdater>& fields) {
    fields.Inherit<runner::EntityViewUpdater>();
    fields.Injected(&InjectingEntityViewUpdater::player_pool_);
  }

 private:
  runner::EntityView& CreateEntityViewInstance(const TemplateRef& source, std::optional<Vec3> position,
                                               std::optional<Quat> rotation) override;
  void DestroyEntityViewInstance(runner::EntityView& view) override;

  PlayerInstancePool* player_pool_ = nullptr;
};

}  // namespace tandemere::client
