#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"
#include "platform/lockstep/assets/AssetObject.h"

namespace tandemere::lockstep {
class EntityPrototype;
class SimGame;
}  // namespace tandemere::lockstep

namespace tandemere::realtime {
class RealtimeClient;
}

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::sim {
class RuntimePlayer;
}

namespace tandemere::client {

class KestryBridgeSystem;
class LocalUserDataManager;
class SimSessionManager;

/// Tells where the breakout parties of the open map are.
class IPartyLocator {
 public:
  /// The middle of the party's circle in the world; none while it has no circle.
  virtual std::optional<Vec3> FindPartyPosition(std::string_view party_id) const = 0;

 protected:
  ~IPartyLocator() = default;
};

/// Sends the record from which the simulation spawns the local user's character, whenever a game starts or is resynced.
/// It sends nothing in a map without a `PlayerDataSceneConfig`.
class PlayerDataSyncSystem final : public Component, public IInitializable, public IDisposable, public IJoinSpawn {
 public:
  static void Describe(Fields<PlayerDataSyncSystem>& fields);

  void Initialize() override;
  void Dispose() override { subscriptions_.Reset(); }

  /// Gives up a send that is under way, and spawns the user again by `CurrentSpawnParameters`.
  void Resend(lockstep::SimGame& game);
  /// A map's party manager registers itself here, and passes null before it goes.
  void SetPartyManager(const IPartyLocator* manager) { party_manager_ = manager; }

  /// It holds for every later send, too.
  SpawnParameters CurrentSpawnParameters;
  void SetSpawnParameters(SpawnParameters parameters) override { CurrentSpawnParameters = std::move(parameters); }
  /// Set while a map with one character for each player is open.
  lockstep::AssetRef<lockstep::EntityPrototype> PlayerEntityPrototype;

 private:
  Task<> SendPlayerData(lockstep::SimGame& game);
  Task<> ChooseSpawn(const lockstep::SimGame& game, sim::RuntimePlayer& player);
  Task<std::optional<Vec3>> WaitForParty(std::string party_id);

  LocalUserDataManager* local_user_data_manager_ = nullptr;
  KestryBridgeSystem* bridge_system_ = nullptr;
  realtime::RealtimeClient* client_ = nullptr;
  SimSessionManager* sim_session_manager_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  const IPartyLocator* party_manager_ = nullptr;
  TaskId send_player_data_routine_;
  bool waiting_for_parties_changed_message_ = false;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
