/*
 * Checks that devices keep agreeing over a poor network and when a peer sends nonsense. The
 * `RealSessions` tests run three devices through the session harness, steer them by setting
 * `Input`, and judge by the frames that Ann's device has verified, with a comparison of the
 * devices at the end of each test. The `HostilePeer` tests need no network and feed commands and
 * records straight into a headless game. `Garbage` draws from a fixed seed, so it gives the same
 * sequence on each run.
 */
#include <random>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/sessions/SessionHarness.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using testing_support::TestDevice;

/// Random bytes, as they are or dressed up as commands.
class Garbage {
 public:
  Bytes Noise(size_t size) {
    Bytes bytes(size);
    // Mostly zeros get past counts and lengths, and give values that are merely odd.
    const bool sparse = random_() % 2 == 0;
    // In a sparse run about one byte in eight is random and the others are zero. Otherwise each
    // byte is random.
    for (uint8_t& byte : bytes) byte = sparse && random_() % 8 != 0 ? 0 : static_cast<uint8_t>(random_());
    return bytes;
  }

  /// Any of the game's legacy commands after `ForceDesyncCmd`, with its fields read from noise.
  Bytes WellFormedCommand(const CommandRegistry& commands) {
    while (true) {
      Bytes bytes = Noise(200);
      // Gives 4 to 23, which leaves out the ids up to 3.
      bytes[0] = static_cast<uint8_t>(4 + random_() % 20);
      bytes[1] = 0;
      // Grows the prefix until the registry accepts it, so the result has no unused bytes at its
      // end. If not even all 200 bytes decode, the outer loop draws new noise.
      for (size_t size = 2; size <= bytes.size(); ++size) {
        if (Decodes(commands, std::span(bytes).first(size))) return {bytes.begin(), bytes.begin() + size};
      }
    }
  }

 private:
  // A null result and an exception both count as a refusal, so the search above can simply go on
  // to the next length.
  static bool Decodes(const CommandRegistry& commands, ByteSpan bytes) {
    try {
      return commands.Decode(bytes) != nullptr;
    } catch (const std::exception&) {
      return false;
    }
  }

  std::mt19937 random_{11};
};

/// Real devices and the real service in the test yard, over a slow and lossy network.
class RealSessions : public testing::Test {
 protected:
  TestDevice& Add(const std::string& account_id) {
    TestDevice& device = room_.Add(account_id);
    device.Started = [](TestDevice& self) { self.Game().SendPlayerData(HeadlessGame::PlayerNamed(self.UserId())); };
    return device;
  }
  // That all devices play is not enough: the tests look up characters at once, so all three must
  // be in a frame that Ann's device has verified.
  void SetUp() override {
    ASSERT_TRUE(room_.RunUntilAllPlay());
    ASSERT_TRUE(room_.RunUntil([&] { return Seen().ComponentCount<PlayerInfo>() == 3; }));
  }
  // Runs even after a failed assertion. The two extra seconds let the last inputs and commands
  // reach the devices before they are compared.
  void TearDown() override {
    room_.Run(2s);
    EXPECT_EQ(room_.FindDisagreement(), "");
  }

  /// What Ann's device has verified.
  const Frame& Seen() const { return Frame::Of(ann_.Verified()); }
  // The account's character must exist in the verified frame.
  FPVector3 PositionOf(const std::string& account_id) const {
    return Seen().Get<Transform3D>(CharacterOf(Seen(), account_id)).Position;
  }

  // The order of these members matters: the context comes from `content_`, the room is built from
  // the context, and `Add` puts devices into the room. Moved up, a member would use one that is
  // not yet constructed.
  HeadlessGame content_;
  const FrameContext& context_ = content_.Simulation().Context();
  testing_support::SessionHarness room_{context_.Assets, *context_.Config, {.RoundTrip = 100ms, .LossPercent = 5}};
  TestDevice& ann_ = Add("ann");
  TestDevice& bob_ = Add("bob");
  TestDevice& cat_ = Add("cat");
};

TEST_F(RealSessions, JoinersStandApartJumpAndComeBackFromAFall) {
  EXPECT_GT(FPVector3::Distance(PositionOf("ann"), PositionOf("bob")), 0.99_fp);
  EXPECT_GT(FPVector3::Distance(PositionOf("ann"), PositionOf("cat")), 0.99_fp);
  EXPECT_GT(FPVector3::Distance(PositionOf("bob"), PositionOf("cat")), 0.99_fp);

  room_.Run(1s);
  bob_.Input = Input{.Button0 = Button::FromState(true)}.ToByteArray();
  EXPECT_TRUE(room_.RunUntil([&] { return PositionOf("bob").Y > 1.2_fp; }, 2s));

  // An input holds until it is replaced, so this also lets go of the jump button. Walking towards
  // positive Z takes Bob over the edge.
  bob_.Input = Input{.Direction = {0, 1}}.ToByteArray();
  ASSERT_TRUE(room_.RunUntil([&] { return PositionOf("bob").Y < -3; }));
  bob_.Input = {};
  room_.Run(2s);
  EXPECT_NEAR(ToDouble(PositionOf("bob").Y), 0, 0.02);
  // Back on the ground within 1.1 of Z 0.5, so between -0.6 and 1.6, and no longer out where he
  // fell.
  EXPECT_NEAR(ToDouble(PositionOf("bob").Z), 0.5, 1.1);
}

TEST_F(RealSessions, ADeadPhonesCharacterStopsAndIsTakenOverInPlace) {
  const EntityRef character = CharacterOf(Seen(), "bob");
  bob_.Input = Input{.Direction = {0, 0.2_fp}}.ToByteArray();
  room_.Run(2s);
  room_.Remove(bob_);
  // The device vanished without a leave command, so the others learn of it only once its
  // connection is given up. That is why the limit is as long as 30 seconds.
  ASSERT_TRUE(room_.RunUntil([&] { return Seen().Has<Leave>(character); }, 30s));
  room_.Run(1s);
  // Taken a second after the leave, when the character has come to rest. The last check compares
  // against it after three more seconds and the takeover, so it covers drifting as well as a
  // respawn elsewhere.
  const FPVector3 left_at = PositionOf("bob");
  EXPECT_GT(left_at.Z, 1);
  room_.Run(3s);

  const TestDevice& again = Add("bob");
  // The takeover removes `Leave`, which makes its absence the sign that the new device has the
  // character.
  ASSERT_TRUE(room_.RunUntil([&] { return !Seen().Has<Leave>(character); }));
  EXPECT_EQ(Seen().Get<PlayerInfo>(character).Player, again.Player());
  EXPECT_LT(FPVector3::Distance(PositionOf("bob"), left_at), 0.01_fp);
}

TEST_F(RealSessions, ALeaverVanishesAfterTheTimeOut) {
  int left_at = 0;
  int vanished_at = 0;
  ann_.EventDelivered = [&](const EventBase& event) {
    if (event.Id == EventPlayerLeftSpace::kId) left_at = event.Tick;
    if (event.Id == EventPlayerEntityDestroyed::kId) vanished_at = event.Tick;
  };
  LeaveCmd leave;
  leave.Reason = LeaveReason::Choice;
  ASSERT_TRUE(bob_.Game().SendCommand(leave));
  // Bob's device goes only after the leave has been announced, so the removal is due to his choice
  // and not to a lost connection.
  ASSERT_TRUE(room_.RunUntil([&] { return left_at != 0; }));
  bob_.Leave();
  ASSERT_TRUE(room_.RunUntil([&] { return !CharacterOf(Seen(), "bob").IsValid(); }));
  EXPECT_EQ(vanished_at - left_at, 80);
  // The callback refers to local variables, and `TearDown` runs the room for two more seconds
  // after they are gone.
  ann_.EventDelivered = {};
}

TEST_F(RealSessions, APeerWhoSendsGarbageStopsNobody) {
  Garbage garbage;
  int sent = 0;
  cat_.Playing = [&](TestDevice& self) {
    self.Input = garbage.Noise(52);
    // Adds one for each command the device agreed to send, so refused ones don't count towards the
    // 150.
    sent += self.Game().SendCommand(*context_.Commands.Decode(garbage.WellFormedCommand(context_.Commands)));
    if (sent % 10 == 0) self.Game().SendPlayerData(HeadlessGame::PlayerNamed("cat"));
  };
  const int start = Seen().Number;
  room_.Run(6s);
  // Must be cleared before `garbage` and `sent` go out of scope, because the room keeps running in
  // `TearDown`.
  cat_.Playing = {};
  EXPECT_GT(sent, 150);
  // More than 330 ticks in 6 seconds, or over 55 a second, means that the garbage did not hold up
  // the session.
  EXPECT_GT(Seen().Number - start, 330);
  EXPECT_GT(Seen().ComponentCount<PlayerInfo>(), 3) << "some of the spawn commands took effect";
  EXPECT_TRUE(ann_.IsPlaying() && bob_.IsPlaying());
}

TEST(HostilePeer, MalformedCommandsAndRecordsLeaveDevicesAgreeing) {
  Garbage garbage;
  HeadlessGame game;
  const PlayerInfo ann = JoinAt(game, 0, "ann", {-15, 0, -15});
  const PlayerRef vandal = game.Join(1, "vandal");
  const CommandRegistry& commands = game.Simulation().Commands();
  for (size_t round = 0; round < 40; ++round) {
    Bytes record = RuntimePlayer::ToByteArray(HeadlessGame::PlayerNamed("vandal" + std::to_string(round)));
    // The noise gets shorter by 5 bytes a round, wrapping at the record's size. In round 4 it is
    // 20 bytes shorter than the record, which is then cut to that length. In round 5 it is 25
    // shorter, but the record keeps its length and its last 25 bytes stay undamaged.
    const Bytes noise = garbage.Noise(record.size() - round * 5 % record.size());
    // The account stays readable, or nearly every record would be dropped at its first field.
    record.resize(round % 4 == 0 ? noise.size() : record.size());
    for (size_t index = 48; index < noise.size(); ++index) record[index] ^= noise[index];
    game.JoinWithBytes(vandal.Slot(), record);

    Bytes command = garbage.WellFormedCommand(commands);
    game.SendBytes(vandal, command);
    // `WellFormedCommand` returns the shortest prefix that decodes, so without its last byte a
    // command of more than two bytes is one the registry has refused.
    command.pop_back();
    game.SendBytes(vandal, command);
    ASSERT_TRUE(game.TickInLockstep(3));
  }
  EXPECT_GT(game.Frame().ComponentCount<PlayerInfo>(), 10) << "damaged records got as far as the spawn";
  EXPECT_TRUE(game.Frame().Exists(ann.EntityRef));
}

TEST(HostilePeer, CreatingEveryPrototypeInEveryModeLeavesDevicesAgreeing) {
  for (const GameMode mode : {GameMode::Standard, GameMode::Tag, GameMode::Fishing, GameMode::HexagonJump}) {
    HeadlessGame game({.Mode = mode});
    const PlayerInfo vandal = JoinAt(game, 0, "vandal", {5, 0, 5});
    for (const auto& asset : game.Simulation().Context().Assets.All()) {
      if (!dynamic_cast<const EntityPrototype*>(asset.get())) continue;
      CreateEntityCmd create;
      create.EntityPrototype.Id = asset->Guid;
      game.Send(vandal.Player, create);
      // One tick per command, so each prototype is created in a frame of its own before the next
      // is asked for.
      game.Tick();
    }
    EXPECT_GT(game.Frame().EntityCount(), 10);
    EXPECT_TRUE(game.TickInLockstep(30)) << "mode " << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace tandemere::sim
