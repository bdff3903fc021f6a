#pragma once

#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {

/// A game of the player-controller model on its plainest shipped map.
class ControllerGame : public HeadlessGame {
 public:
  explicit ControllerGame(const std::string& map = "Maps/TD2Template")
      : HeadlessGame({.Mode = GameMode::TD2, .Map = map}) {}

  /// Sends the record and runs the tick that takes it.
  PlayerRef Enter(int slot, const RuntimePlayer& record) {
    const PlayerRef player = Join(slot, record);
    Tick();
    return player;
  }
  PlayerRef Enter(int slot, const std::string& account) { return Enter(slot, PlayerNamed(account)); }
  /// Sends the command and runs the tick that executes it.
  void Run(PlayerRef player, const Command& command) {
    Send(player, command);
    Tick();
  }

  /// Both throw when there is none.
  PlayerControllerEntity ControllerOf(std::string_view account) {
    return PlayerControllerExtensions::TryGetPlayerControllerByAccountID(Frame(), account).value();
  }
  EntityRef CharacterOf(std::string_view account) {
    return ControllerOf(account).Controller.TryGetControlledEntity(Frame()).value();
  }
  int Controllers() { return Frame().ComponentCount<PlayerController>(); }
  int Characters() { return Frame().ComponentCount<PlayerControllerRef>(); }

  static RuntimePlayer Spectator(const std::string& account) {
    RuntimePlayer record = PlayerNamed(account);
    record.PlayerJoinMode = PlayerJoinMode::Spectator;
    return record;
  }
};

}  // namespace tandemere::sim
