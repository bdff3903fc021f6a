#pragma once

#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class PlayerDataSyncSystem;
class PlayerInstanceManager;

/// Takes the local user's character out of the space and puts it back. It belongs to the map's scene, so a teleport
/// that is under way ends with the map.
class LocalUserSpawnController final : public Component {
 public:
  static void Describe(Fields<LocalUserSpawnController>& fields);

  /// Sends the local player's record again, with the current spawn parameters. Refused while spawned.
  void Spawn();
  /// Sends the leave command. Refused while not spawned.
  void Despawn();
  /// Despawns, and spawns by these parameters after a pause. Replaces a teleport that is under way.
  void Teleport(const SpawnParameters& spawn_parameters);

 private:
  void OnCreate() override;
  void OnDestroy() override { commands_.Reset(); }

  Task<> TeleportRoutine(SpawnParameters spawn_parameters);

  PlayerInstanceManager* players_ = nullptr;
  PlayerDataSyncSystem* player_data_sync_ = nullptr;
  console::Console* console_ = nullptr;
  TaskId teleport_routine_{};
  Subscriptions commands_;
};

}  // namespace tandemere::client
