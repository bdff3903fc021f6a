#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lockstep/ecs/Command.h"
#include "simulation/model/Frame.h"
#include "simulation/model/setup/Game.h"
#include "tests/simulation/PlayerNamed.h"

namespace tandemere::lockstep {
class GameDefinition;
class Simulation;
struct TickInput;
}  // namespace tandemere::lockstep

namespace tandemere::sim {

struct HeadlessOptions {
  GameMode Mode = GameMode::Standard;
  std::string Map = "Maps/TestYard";
  bool Portals = false;
  int32_t Seed = 1;
  /// A JSON array of further assets, which get the paths "Test#name".
  std::string Assets = "[]";
  /// In place of the shipped game, for a test that lists systems of its own. It must last as long as the program.
  const GameDefinition* Rules = nullptr;

  /// The shipped assets with the further ones.
  std::shared_ptr<const AssetDatabase> LoadAssets() const;
  RuntimeConfig ToConfig() const;
};

/// Presses or releases `buttons` as a device would.
void SetButtons(Input& input, InputButtons buttons, bool down);

/// One device running the game from the shipped content, with no network and no clock: the test plays every slot and
/// confirms every tick. Slot 0 is the device's own player.
class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessOptions& options = {});
  ~HeadlessGame();

  /// The verified frame. A test may change it between ticks.
  sim::Frame& Frame() { return sim::Frame::Of(*frame_); }
  lockstep::Simulation& Simulation() { return *simulation_; }
  /// A new entity from the prototype at `path`.
  EntityRef Create(std::string_view path);
  /// A new entity with nothing but a `PlayerInfo`, for rules that need no more of a character.
  EntityRef CreateBareCharacter(PlayerRef player, std::string_view accountID);

  /// A record that both player models accept: named after the account, with the fallback avatar, at an entry point.
  static RuntimePlayer PlayerNamed(const std::string& accountID) { return sim::PlayerNamed(accountID); }
  /// Connects the slot, if it isn't, and sends the record with the next tick.
  PlayerRef Join(int slot, const RuntimePlayer& record);
  PlayerRef Join(int slot, const std::string& accountID) { return Join(slot, PlayerNamed(accountID)); }
  PlayerRef JoinWithBytes(int slot, Bytes record);
  /// From the next tick on the slot is absent and its input zero.
  void Disconnect(PlayerRef player);

  /// Both hold until they are changed.
  void Steer(PlayerRef player, FPVector2 direction);
  void Hold(PlayerRef player, InputButtons buttons, bool down = true);
  /// Commands queue, one for each player and tick. Throws for one that the game mode doesn't register.
  void Send(PlayerRef player, const Command& command);
  void SendBytes(PlayerRef player, Bytes command);

  void Tick(int count = 1);
  /// Ticks until `done`; false if that takes more than `limit` ticks.
  bool TickUntil(const std::function<bool()>& done, int limit = 600);
  /// A copy of the verified frame, predicted `count` ticks ahead on the held input and the queued commands.
  const sim::Frame& Predict(int count = 1);
  /// Ticks alongside a second device, which plays another slot, joins from a snapshot now, and mispredicts and rolls
  /// back before each tick. Fails with the first line in which their frames differ.
  testing::AssertionResult TickInLockstep(int count);

  /// Copies of the events of one class raised since the start or the last `ClearEvents`, predicted ones included.
  template <class E>
  std::vector<E> Events() const {
    std::vector<E> events;
    for (const EventBase* event : Raised(E::kId)) events.push_back(static_cast<const E&>(*event));
    return events;
  }
  void ClearEvents();

 private:
  struct Slot {
    bool Connected = false;
    sim::Input Input;
    Bytes InputBytes;
    Bytes Record;
    std::deque<Bytes> Commands;
  };

  Slot& SlotOf(PlayerRef player) { return slots_.at(player.Slot()); }
  /// The input of the tick that is `ahead` ticks after the next.
  TickInput InputOf(size_t ahead, bool verified) const;
  std::vector<const EventBase*> Raised(int id) const;

  std::shared_ptr<const AssetDatabase> assets_;
  Bytes config_;
  std::unique_ptr<lockstep::Simulation> simulation_;
  std::unique_ptr<lockstep::Frame> frame_;
  std::unique_ptr<lockstep::Frame> predicted_;
  std::array<Slot, kMaxPlayers> slots_;
};

}  // namespace tandemere::sim
