/*
 * Passes the client's player data to the running game, along with a join mode kept here. Scene
 * load, game start and resync each send the current record at once, while a change of the data may
 * have to wait until the game holds the local player's first record. Destroying the game clears
 * that bookkeeping for the next one. Console commands for controllers and the join mode are
 * registered only while the component is enabled, whereas the subscription to data changes lasts
 * from Initialize to Dispose.
 */
#include "client/Avatars/TD2/Client/SendPlayerDataSystem.h"

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

using _SimRunnerExtensions::TryGetLocalPlayerData;
using _SimRunnerExtensions::TryGetSimGame;

void SendCommand(const lockstep::Command& command) {
  if (lockstep::SimGame* game = TryGetSimGame()) game->SendCommand(command);
}

void CreateAIController() {
  sim::CreateAIControllerCommand command;
  command.DisplayName = ClientSystemExtensions::RandomDisplayNameWithEmojis();
  SendCommand(command);
}

}  // namespace

void SendPlayerDataSystem::Describe(Fields<SendPlayerDataSystem>& fields) {
  fields.Authored("playerJoinMode", &SendPlayerDataSystem::player_join_mode_);
  fields.Injected(&SendPlayerDataSystem::client_system_);
  fields.Injected(&SendPlayerDataSystem::callbacks_);
  fields.Injected(&SendPlayerDataSystem::console_);
}

void SendPlayerDataSystem::Initialize() {
  changes_ = client_system_->PlayerDataParamsUpdated.Subscribe(this, &SendPlayerDataSystem::OnPlayerDataParamsUpdated);
}

void SendPlayerDataSystem::OnEnable() {
  RegisterCommands();
  // Generic because the three callback types share only their Game member. This path skips the
  // wait that data changes go through, and a game that raises several of these callbacks gets the
  // record several times.
  const auto send = [this](const auto& callback) { SendPlayerData(*callback.Game); };
  while_enabled_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>(send);
  while_enabled_ += callbacks_->Subscribe<runner::GameStartedCallback>(send);
  while_enabled_ += callbacks_->Subscribe<runner::GameResyncedCallback>(send);
  while_enabled_ += callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto&) {
    // Both belong to the game that is going: the next one must get its first record without
    // waiting, and a pending wait must not carry over into it.
    has_sent_ = false;
    held_back_.StopAll();
  });
}

void SendPlayerDataSystem::RegisterCommands() {
  while_enabled_ += console_->Add("sim.create-ai-controller", "Create AI Controller", CreateAIController);
  while_enabled_ += console_->Add("sim.destroy-all-ai-controllers", "Destroy all AI Controllers",
                                  [] { SendCommand(sim::DestroyAllAIControllersCommand()); });
  while_enabled_ += console_->Add("sim.destroy-player-controller", "Destroy local Player Controller",
                                  [] { SendCommand(sim::DestroyPlayerControllerCommand()); });
  while_enabled_ += console_->Add("sim.send-player-join-mode joinMode", "Send/Update Player Join Mode", this,
                                  &SendPlayerDataSystem::SendPlayerJoinMode);
}

void SendPlayerDataSystem::OnPlayerDataParamsUpdated(const PlayerDataParams& params) {
  lockstep::SimGame* game = TryGetSimGame();
  // Nothing is lost without a game, since the callbacks in OnEnable read the client's current data
  // when one is ready.
  if (!game) return;
  // The first record goes out at once. After it, a change is sent directly only if the game
  // already has data for the local player.
  if (!has_sent_ || TryGetLocalPlayerData(game)) {
    SendPlayerData(*game, params);
  } else if (held_back_.Empty()) {
    held_back_.Start(SendOnceFirstRecordIsVerified());
  }
}

Task<> SendPlayerDataSystem::SendOnceFirstRecordIsVerified() {
  co_await WaitUntil([] { return TryGetLocalPlayerData(TryGetSimGame()) != nullptr; });
  // The game is looked up again after the wait instead of being held across it.
  SendPlayerData(*TryGetSimGame());
}

void SendPlayerDataSystem::SendPlayerData(lockstep::SimGame& game) {
  // Without params nothing is sent and has_sent_ keeps its value, so a later first change still
  // goes out directly.
  if (const std::optional<PlayerDataParams> params = client_system_->TryGetPlayerDataParams()) {
    SendPlayerData(game, *params);
  }
}

void SendPlayerDataSystem::SendPlayerData(lockstep::SimGame& game, const PlayerDataParams& params) {
  sim::RuntimePlayer player;
  player.AccountID = params.AccountID;
  player.DisplayName = params.DisplayName;
  player.AvatarState = params.AvatarState;
  player.OverlayState = params.OverlayState;
  player.VoiceChatState = params.VoiceChatState;
  // The join mode comes from this component, not from the params, so every record repeats the last
  // mode chosen.
  player.PlayerJoinMode = player_join_mode_;
  game.SendPlayerData(player);
  has_sent_ = true;
}

void SendPlayerDataSystem::SendPlayerJoinMode(sim::PlayerJoinMode mode) {
  lockstep::SimGame* game = TryGetSimGame();
  if (!game) return;
  // Stored only when there is a game, and before sending, because the record is built from this
  // field. It stays in force for later records, including those to later games.
  player_join_mode_ = mode;
  SendPlayerData(*game);
}

}  // namespace tandemere::client
