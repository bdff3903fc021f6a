#include "client/Space/LocalUserSpawning/LocalUserSpawnController.h"

#include "client/Avatars/PlayerDataSync/PlayerDataSyncSystem.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "client/Space/LocalUserSpawning/LocalDebugRunners.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::client {
namespace {

/// Longer than a character takes to leave on a good connection.
constexpr float kTeleportPauseSeconds = 2;

}  // namespace

void LocalUserSpawnController::Describe(Fields<LocalUserSpawnController>& fields) {
  fields.Injected(&LocalUserSpawnController::players_);
  fields.Injected(&LocalUserSpawnController::player_data_sync_);
  fields.Injected(&LocalUserSpawnController::console_);
}

void LocalUserSpawnController::OnCreate() {
  commands_ += console_->Add("local.spawn", "Spawns the local player", [this] { Spawn(); });
  commands_ += console_->Add("local.despawn", "Despawns the local player", [this] { Despawn(); });
  commands_ += console_->Add("local.teleport-to-user userID", "Teleports local player to specified user",
                             [this](const std::string& id) {
                               Teleport({SpawnType::NearUser, id});
                             });
  commands_ += console_->Add("local.teleport-to-party partyID", "Teleports local player to specified party",
                             [this](const std::string& id) {
                               Teleport({SpawnType::NearParty, id});
                             });
  commands_ += console_->Add("local.teleport-to-position pos", "Teleports local player to specified position",
                             [this](Vec3 position) {
                               Teleport({SpawnType::NearPosition, std::nullopt, position});
                             });
}

void LocalUserSpawnController::Spawn() {
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (players_->LocalPlayer()) {
    TD_LOG_WARNING("Local player is already spawned. Do not attempt to spawn again.");
  } else if (!game) {
    TD_LOG_WARNING("No running game.");
  } else {
    player_data_sync_->Resend(*game);
  }
}

void LocalUserSpawnController::Despawn() {
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (!players_->LocalPlayer()) {
    TD_LOG_WARNING("Local player is not spawned. Do not attempt to despawn.");
  } else if (!game) {
    TD_LOG_WARNING("No running game.");
  } else if (!game->GetLocalPlayers().empty()) {
    sim::LeaveCmd leave;
    leave.Reason = sim::LeaveReason::Choice;
    game->SendCommand(leave);
  }
}

void LocalUserSpawnController::Teleport(const SpawnParameters& spawn_parameters) {
  Stop(teleport_routine_);
  teleport_routine_ = Start(TeleportRoutine(spawn_parameters));
}

Task<> LocalUserSpawnController::TeleportRoutine(SpawnParameters spawn_parameters) {
  const bool is_leaving = players_->LocalPlayer() != nullptr;
  Despawn();
  co_await Delay(kTeleportPauseSeconds);
  // On a slow connection the character is still leaving, and a spawn now would be refused.
  while (is_leaving && players_->LocalPlayer()) co_await NextFrame();
  player_data_sync_->CurrentSpawnParameters = std::move(spawn_parameters);
  Spawn();
}

namespace {

class LocalUserSpawningInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<LocalUserSpawnController>().Eager(); }
};

}  // namespace

void RegisterLocalUserSpawning(Engine& engine) {
  engine.Register<LocalUserSpawningInstaller, SimRunnerLocalDebugKestry, _SimRunnerLocalDebugKestry>();
}

}  // namespace tandemere::client
