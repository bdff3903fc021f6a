#include <xxhash.h>

#include <cstring>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "tests/fuzz/targets/FuzzTarget.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::fuzz {
namespace {

using namespace sim;

/// A game of each mode that three players have been playing for a while, to start from again and again.
class RunningGames {
 public:
  RunningGames() {
    Add(GameMode::Standard, "Maps/Clubs_Large", nullptr);
    Add(GameMode::Tag, "Maps/Forest_Large", "Tag/Match#Entity");
    Add(GameMode::Fishing, "Maps/Fishing_Large", "Fishing/Match#Entity");
    Add(GameMode::HexagonJump, "Maps/Hexagon_Small", "Hexagon/Match#Entity");
    Add(GameMode::TD2, "Maps/TD2Template", nullptr);
  }

  struct Entry {
    std::unique_ptr<HeadlessGame> Start;
    std::unique_ptr<lockstep::Frame> Work;

    void Simulate(TickInput tick, int count) const {
      for (int slot = 0; slot < kPlayers; ++slot) tick.Players[slot].Connected = true;
      for (int i = 0; i < count; ++i) {
        Start->Simulation().Simulate(*Work, tick);
        for (PlayerTick& player : tick.Players) player.Command = player.Record = {};
      }
      Start->ClearEvents();
    }
  };

  static constexpr int kPlayers = 3;
  std::vector<Entry> Games;

 private:
  void Add(GameMode mode, const char* map, const char* match) {
    auto game = std::make_unique<HeadlessGame>(HeadlessOptions{.Mode = mode, .Map = map, .Portals = true});
    for (int slot = 0; slot < kPlayers; ++slot) game->Join(slot, "player " + std::to_string(slot));
    if (match) game->Create(match);
    game->Tick(11 * 60);
    auto work = game->Simulation().CreateFrame();
    Games.push_back({std::move(game), std::move(work)});
  }
};

/// Peers' commands, records and input into a running game. The first byte picks the mode; a step's kind says what its
/// bytes are, who sends them and how many ticks follow. A device that joins afterwards must get the same world.
class PeerTarget final : public FuzzTarget {
  enum Payload : uint8_t { kCommand, kRecord, kInput, kPayloads };

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (size_t mode = 0; mode < games_.Games.size(); ++mode) {
      const Bytes start{static_cast<uint8_t>(mode)};
      AppendStep(seeds.emplace_back(start), kRecord, sim::RuntimePlayer::ToByteArray(HeadlessGame::PlayerNamed("new")));
      AppendStep(seeds.emplace_back(start), kInput + 40 * kPayloads, Input{.Direction = {1, 0}}.ToByteArray());
      // Every command, followed by as many zeros as any of them reads, and then each asset for the ones that name one.
      const lockstep::CommandRegistry& commands = games_.Games[mode].Start->Simulation().Commands();
      for (size_t wide_id = 1; wide_id <= commands.Count(); ++wide_id) {
        const auto id = static_cast<uint8_t>(wide_id);
        const std::array<size_t, 6> sizes = {2, 3, 6, 10, 200, ShortestWhole(commands, id)};
        for (const size_t size : sizes) AppendStep(seeds.emplace_back(start), kCommand, CommandBytes(id, {}, size));
        for (const char* asset : {"Backpack/Items#BeachBall", "Characters/Actions#Wave", "Characters/Body"}) {
          const AssetGuid guid = AssetGuid::FromPath(asset);
          AppendStep(seeds.emplace_back(start), kCommand, CommandBytes(id, guid, 10));
        }
      }
    }
    return seeds;
  }

  /// How many bytes of zeros after its id the command reads whole, so that nothing is left over.
  static size_t ShortestWhole(const lockstep::CommandRegistry& commands, uint8_t id) {
    for (size_t size = 2; size < 200; ++size) {
      try {
        commands.Decode(CommandBytes(id, {}, size));
        return size;
      } catch (const std::exception&) {
      }
    }
    return 200;
  }

  static Bytes CommandBytes(uint8_t id, AssetGuid asset, size_t size) {
    Bytes bytes(std::max<size_t>(size, 2 + sizeof asset));
    bytes[0] = id;
    std::memcpy(&bytes[2], &asset, sizeof asset);
    bytes.resize(size);
    return bytes;
  }

  void Run(ByteView input) override {
    if (input.empty()) return;
    const RunningGames::Entry& game = games_.Games[input[0] % games_.Games.size()];
    game.Work->CopyFrom(game.Start->Frame());
    for (const Step& step : SplitSteps(input.subspan(1))) {
      TickInput tick{.Verified = true};
      PlayerTick& sender = tick.Players[step.Kind / kPayloads % 4];
      sender.Connected = true;
      const int payload = step.Kind % kPayloads;
      (payload == kCommand ? sender.Command : payload == kRecord ? sender.Record : sender.Input) = step.Data;
      game.Simulate(tick, 2 + step.Kind / kPayloads / 4);
    }
    const uint64_t checksum = game.Work->Checksum();
    game.Work->Restore(game.Work->Snapshot());
    if (game.Work->Checksum() != checksum) throw core::InvalidOperationError("The snapshot gives another world.");
  }

  RunningGames games_;
};

/// A forged snapshot, which is played on if it is accepted. The first byte picks the mode. Snapshots are large, so each
/// step is a patch to a true one: a 3-byte offset and what to put there.
class SnapshotTarget final : public FuzzTarget {
  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (size_t mode = 0; mode < games_.Games.size(); ++mode) {
      const size_t size = games_.Games[mode].Start->Frame().Snapshot().size();
      for (size_t offset = 0; offset < size; offset += 257) {
        AppendStep(seeds.emplace_back(Bytes{static_cast<uint8_t>(mode)}), 0,
                   Bytes{static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8), 0, 0xFF});
      }
    }
    return seeds;
  }

  void Run(ByteView input) override {
    if (input.empty()) return;
    const RunningGames::Entry& game = games_.Games[input[0] % games_.Games.size()];
    Bytes snapshot = game.Start->Frame().Snapshot();
    const std::span<uint8_t> state = std::span(snapshot).first(snapshot.size() - sizeof(uint64_t));
    for (const Step& patch : SplitSteps(input.subspan(1))) {
      if (patch.Data.size() < 3) continue;
      size_t offset = patch.Data[0] | patch.Data[1] << 8 | patch.Data[2] << 16;
      for (const uint8_t byte : patch.Data.subspan(3)) state[offset++ % state.size()] = byte;
    }
    // A forger can work the checksum out too.
    const uint64_t checksum = XXH3_64bits(state.data(), state.size());
    std::memcpy(&snapshot[state.size()], &checksum, sizeof checksum);

    try {
      game.Work->Restore(snapshot);
    } catch (const SerializationError&) {
      return;
    }
    game.Simulate({.Verified = true}, 4);
  }

  RunningGames games_;
};

}  // namespace

std::unique_ptr<FuzzTarget> MakePeerTarget() { return std::make_unique<PeerTarget>(); }
std::unique_ptr<FuzzTarget> MakeSnapshotTarget() { return std::make_unique<SnapshotTarget>(); }

}  // namespace tandemere::fuzz
