#pragma once

#include "client/Avatars/TD2/Client/PlayerDataParams.h"
#include "client/Prelude.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::client {

class ClientSystem;

/// Sends the local player's record to the game of a player-controller map: when the map is ready, and again whenever
/// the client's data changes. The game makes the player's controller from it.
class SendPlayerDataSystem final : public Component, public IInitializable, public IDisposable {
 public:
  static void Describe(Fields<SendPlayerDataSystem>& fields);
  void Initialize() override;
  void Dispose() override { changes_.Reset(); }

 private:
  void OnEnable() override;
  void OnDisable() override { while_enabled_.Reset(); }
  void RegisterCommands();

  void OnPlayerDataParamsUpdated(const PlayerDataParams& params);
  Task<> SendOnceFirstRecordIsVerified();
  void SendPlayerData(lockstep::SimGame& game);
  void SendPlayerData(lockstep::SimGame& game, const PlayerDataParams& params);
  void SendPlayerJoinMode(sim::PlayerJoinMode mode);

  sim::PlayerJoinMode player_join_mode_ = sim::PlayerJoinMode::SpawnControlledEntity;
  ClientSystem* client_system_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  console::Console* console_ = nullptr;
  /// Whether the present game has been sent a record.
  bool has_sent_ = false;
  Subscription changes_;
  Subscriptions while_enabled_;
  TaskScope held_back_;
};

}  // namespace tandemere::client
