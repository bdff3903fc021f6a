/*
 * Lets one participant flood an online session with malformed input, commands and player records,
 * in each game mode, and checks that everyone keeps playing. `Vandal` acts as that device's player
 * and draws its noise from a seeded generator, while the forged classes carry raw bytes through
 * the normal sending calls. A newcomer then joins the result, the noise stops, and the devices
 * have to agree.
 */
#include "platform/core/Format.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "tests/simulation/OnlineGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using testing_support::TestDevice;

/// Writes whatever bytes it is given.
class ForgedCommand final : public Command {
 public:
  Bytes Fields;

  void Serialize(BitStream& stream) override { stream.SerializeBytes(Fields.data(), Fields.size()); }
};

class ForgedRecord final : public lockstep::RuntimePlayer {
 public:
  Bytes Fields;

  void SerializeUserData(BitStream& stream) override { stream.SerializeBytes(Fields.data(), Fields.size()); }
};

/// Sends random input, damaged records, and every command id but `ForceDesyncCmd`'s with fields of its own making.
class Vandal {
 public:
  void operator()(TestDevice& device) {
    // Half of the time the noise is as long as an encoded `Input`, so that it can pass for one
    // with wild values; otherwise it has 0 to 59 bytes.
    device.Input = Noise(rng_.Next(0, 2) == 0 ? Input().ToByteArray().size() : rng_.Next(0, 60));
    SendCommand(device);
    SendCommand(device);
    if (rng_.Next(0, 4) == 0) SendRecord(device);
  }

 private:
  // `AddCommandFactoriesUser` gives 3 to `ForceDesyncCmd`, so starting at 4 keeps that command out
  // of the draw.
  static constexpr int kFirstId = 4;
  /// Assets that a command might name, to the purpose or not.
  static constexpr const char* kAssets[] = {
      "Backpack/Items#BeachBall",   "Backpack/Items#Dice",
      "Characters/Actions#Despawn", "Characters/Body",
      "Characters/Tuning",          "Controllers/Spawner#ControlledEntity",
      "Controllers/Spawner#Entity", "Portals/Portal#Entity",
  };

  Bytes Noise(size_t size) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(rng_.NextBits());
    return bytes;
  }

  /// Mostly of the sizes that commands have, so that many get past the decoder.
  Bytes CommandFields() {
    // Two draws in three give noise. Repeated entries raise the odds: sizes 0 and 1 have a chance
    // of 2 in 8 each, the others 1 in 8.
    if (rng_.Next(0, 3) > 0) {
      constexpr size_t kSizes[] = {0, 0, 1, 1, 4, 8, 9, 200};
      return Noise(kSizes[rng_.Next(0, std::ssize(kSizes))]);
    }
    // The remaining third is the eight bytes of a listed asset's guid, which suits commands whose
    // only field is an asset reference.
    const int64_t guid = AssetGuid::FromPath(kAssets[rng_.Next(0, std::ssize(kAssets))]).Value;
    const auto bytes = std::bit_cast<std::array<uint8_t, sizeof guid>>(guid);
    return {bytes.begin(), bytes.end()};
  }

  void SendCommand(TestDevice& device) {
    // A session encodes with its simulation's registry, which is swapped for as long as that takes.
    CommandRegistry& registry = device.Verified().Context().Commands;
    CommandRegistry forged;
    // The exclusive upper bound lets the draw go past the registered ids: `TD2` has nine commands,
    // so it picks from 4 to 10, and 10 names none.
    forged.Add<ForgedCommand>(rng_.Next(kFirstId, static_cast<int>(registry.Count()) + 2));
    ForgedCommand command;
    command.Fields = CommandFields();
    std::swap(registry, forged);
    EXPECT_TRUE(device.Game().SendCommand(command));
    // Puts the real registry back, so nothing between the two swaps may return early.
    // `EXPECT_TRUE` continues after a failure, where `ASSERT_TRUE` would leave the forged one in
    // place.
    std::swap(registry, forged);
  }

  void SendRecord(TestDevice& device) {
    ForgedRecord record;
    record.Fields = RuntimePlayer::ToByteArray(HeadlessGame::PlayerNamed(device.UserId()));
    const int size = static_cast<int>(record.Fields.size());
    // Overwrites 0 to 7 bytes of a valid record, so that many are only slightly wrong and some
    // stay intact.
    for (const uint8_t byte : Noise(rng_.Next(0, 8))) record.Fields[rng_.Next(0, size)] = byte;
    // One in four is also cut to between 1 and `size - 1` bytes, so that reading it runs out of
    // data.
    if (rng_.Next(0, 4) == 0) record.Fields.resize(rng_.Next(1, size));
    device.Game().SendPlayerData(record);
  }

  // The fixed seed makes the same draws in each run, which helps to reproduce a failure.
  RNG rng_ = RNG::FromSeed(7);
};

/// Of the player's character, in either player model.
FPVector3 PositionOf(const OnlinePlayer& player) {
  const Frame& frame = player.Frame();
  // Only `TD2` players have a controller, which leads to the character; elsewhere the player's
  // entity is the character. `value()` throws if there is none.
  const auto own = PlayerControllerExtensions::TryGetLocalPlayerController(frame);
  const auto character = own ? own->Controller.TryGetControlledEntity(frame)
                             : FrameExtensions::TryGetEntityByPlayer(frame, player.Device().Player());
  return frame.Get<Transform3D>(character.value()).Position;
}

class GarbagePeer : public testing::TestWithParam<GameMode> {};

TEST_P(GarbagePeer, LeavesEveryoneRunningWithEqualChecksums) {
  const testing_support::LogCapture log;
  const bool controllers = GetParam() == GameMode::TD2;
  OnlineGame game({.Mode = GetParam(), .Map = controllers ? "Maps/TD2Template" : "Maps/TestYard", .Portals = true});
  OnlinePlayer& ann = game.Join("ann");
  OnlinePlayer& vandal = game.Join("vandal");
  // Counted after the vandal has joined, so that his own arrival isn't taken for the effect of a
  // command.
  const int entities = ann.Frame().EntityCount();

  vandal.Device().Playing = Vandal();
  game.Run(6s);
  EXPECT_TRUE(log.Contains("dropped the command"));
  EXPECT_TRUE(log.Contains("dropped the record"));
  EXPECT_GT(ann.Frame().EntityCount(), entities) << "Some of it should have been executed";

  // Arrives while the noise goes on, and so starts from a state that it has shaped.
  OnlinePlayer& late = game.Join("late");
  game.Run(1s);

  // Nothing limits the length of a stick's direction, so until he stops he bowls over whoever is near.
  vandal.Device().Playing = {};
  vandal.Steer({});
  game.Run(3s);
  const FPVector3 start = PositionOf(late);
  late.Steer({0, -1});
  game.Run(1s);
  // Shows that the session still obeys input and isn't merely running.
  EXPECT_GT((PositionOf(late) - start).Magnitude(), 1);
  for (const OnlinePlayer* player : {&ann, &vandal, &late}) EXPECT_TRUE(player->Device().IsPlaying());
  EXPECT_TRUE(ann.HasArrived());
  EXPECT_TRUE(game.Agrees());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, GarbagePeer,
                         testing::Values(GameMode::Standard, GameMode::Tag, GameMode::Fishing, GameMode::HexagonJump,
                                         GameMode::TD2),
                         [](const auto& info) { return core::Format("{}", info.param); });

}  // namespace
}  // namespace tandemere::sim
