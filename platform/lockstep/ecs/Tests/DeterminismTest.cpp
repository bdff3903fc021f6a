/*
 * Runs a deliberately order-sensitive simulation on several devices and compares frame checksums.
 * One device only steps forward, one predicts and rolls back, and one is restored from snapshots
 * at intervals; given the same verified input they must agree after every tick. The other tests
 * alter snapshots, first leaving the checksum stale and then recomputing it, to exercise both
 * layers of checks in Restore.
 */
#include <gmock/gmock.h>
#include <xxhash.h>

#include <cstring>

#include "platform/lockstep/ecs/System.h"
#include "tests/lockstep/TestGame.h"

namespace tandemere::lockstep::test {
namespace {

/// Creates, befriends and destroys entities at random. Every draw depends on the input and on the order of filters and
/// sets, so any difference in order shows in the checksum.
struct Churn final : System {
  void Update(Frame& frame) override {
    RNG& rng = frame.RNG;
    // The remainder allows at most 7 births a tick; an input of 255 gives 7.
    for (int births = frame.Global<Inputs>().BySlot[0] % 8; births > 0; --births) {
      frame.Add(frame.Create(), Health{rng.Next(1, 50)});
    }
    EntityRef previous;
    for (auto [entity, health] : frame.Filter<Health>()) {
      // Crown is a singleton, so while one entity holds it the others are refused, and who gets it
      // next depends on the filter's order.
      frame.Add(entity, Crown{FixedString<10>("king")});
      if (rng.Next(0, 3) == 0) frame.Add<Friends>(entity);
      // The friends are looked up afresh because the line above may just have added them.
      if (const Friends* friends = frame.TryGet<Friends>(entity)) Mingle(frame, frame.Resolve(friends->Set), previous);
      if (rng.Next(0, 30) == 0) frame.Remove<Friends>(entity);
      if (--health.Points <= 0) frame.Destroy(entity);
      // Kept even when the entity was just destroyed, so sets also collect references to the dead.
      previous = entity;
    }
  }

  // The set is passed by value but is a view of frame memory, so changes reach the component.
  static void Mingle(Frame& frame, FrameHashSet<EntityRef> friends, EntityRef newcomer) {
    friends.Add(newcomer);
    for (const EntityRef other : friends) {
      // Dead or empty references draw nothing, so the random sequence depends on who is still
      // alive.
      if (Health* health = frame.TryGet<Health>(other)) health->Armour += frame.RNG.Next();
    }
    // The set can't be empty here, as the newcomer was added or already present.
    if (frame.RNG.Next(0, 8) == 0) friends.RemoveAt(frame.RNG.Next(0, friends.Count()));
  }
};

class Determinism : public testing::Test {
 protected:
  Determinism() {
    game_.AddSystems = [](SystemList& systems) {
      AddSystem<PlayerConnectedSystem>(systems);
      AddSystem<Churn>(systems);
    };
  }

  static void Step(Device& device, uint8_t input, bool verified = true) {
    const Bytes record = RuntimePlayer::ToByteArray(NamedPlayer());
    TickInput tick{.Verified = verified};
    // The record goes along just when the input is 0. The spans point at locals, which outlive the
    // call to Tick.
    tick.Players[0] = {.Connected = true, .Input = {&input, 1}, .Record = input == 0 ? record : ByteSpan()};
    device.Tick(tick);
  }

  uint8_t RandomByte() { return static_cast<uint8_t>(dice_.NextBits()); }

  TestGame game_;
  // Separate from the frame's generator, so the test's draws don't disturb the simulation, and
  // seeded so that a run can be repeated.
  RNG dice_ = RNG::FromSeed(1);
};

TEST_F(Determinism, CopiedRolledBackAndRestoredFramesAgree) {
  Device steady(game_);
  Device guesser(game_);
  Device joiner(game_);
  const auto saved = guesser.Simulation.CreateFrame();
  int mostEntities = 0;
  int mostSets = 0;

  for (int tick = 0; tick < 1000; ++tick) {
    // Predict some ticks with made-up input, then copy the saved frame back. Anything the copy
    // missed would show in the checksums below.
    saved->CopyFrom(*guesser.Frame);
    for (int ahead = dice_.Next(1, 5); ahead > 0; --ahead) Step(guesser, RandomByte(), false);
    guesser.Frame->CopyFrom(*saved);
    // Runs after the rollback, when the guesser again holds the last verified state. The joiner is
    // replaced at ticks 0, 37, 74 and so on.
    if (tick % 37 == 0) joiner.Frame->Restore(guesser.Frame->Snapshot());

    const uint8_t input = RandomByte();
    for (Device* device : {&steady, &guesser, &joiner}) Step(*device, input);
    ASSERT_EQ(guesser.Frame->Checksum(), steady.Frame->Checksum()) << "tick " << tick;
    ASSERT_EQ(joiner.Frame->Checksum(), steady.Frame->Checksum()) << "tick " << tick;
    mostEntities = std::max(mostEntities, steady.Frame->EntityCount());
    mostSets = std::max(mostSets, steady.Frame->Heap().LiveCount());
  }

  // Guards against a run too small to prove anything: enough entities and sets must have lived at
  // once.
  EXPECT_GT(mostEntities, 64);
  EXPECT_GT(mostSets, 30);
  EXPECT_EQ(joiner.Frame->Dump(), steady.Frame->Dump());
  // Each Friends owns one heap collection, so a surplus would mean that a removal or rollback
  // leaked one.
  EXPECT_EQ(steady.Frame->Heap().LiveCount(), steady.Frame->ComponentCount<Friends>());
}

TEST_F(Determinism, ADamagedSnapshotIsRefusedAndChangesNothing) {
  Device source(game_);
  Device target(game_);
  for (int tick = 0; tick < 10; ++tick) Step(source, 3);
  const Bytes snapshot = source.Frame->Snapshot();
  const uint64_t before = target.Frame->Checksum();

  for (size_t index = 0; index < snapshot.size(); index += 7) {
    Bytes flipped = snapshot;
    flipped[index] ^= 0x10;
    EXPECT_THROW(target.Frame->Restore(flipped), SerializationError);
    // A snapshot cut to its first bytes must fail as well, down to an empty one at index 0.
    EXPECT_THROW(target.Frame->Restore(ByteSpan(snapshot).first(index)), SerializationError);
  }
  // Refusal has to come before any writing, or the target would be left half restored.
  EXPECT_EQ(target.Frame->Checksum(), before);
}

TEST_F(Determinism, AForgedSnapshotIsRefusedOrRunsSafely) {
  Device source(game_);
  Device target(game_);
  for (int tick = 0; tick < 5; ++tick) Step(source, 2);
  const Bytes snapshot = source.Frame->Snapshot();
  // The last eight bytes are the checksum of everything before them.
  const size_t stateSize = snapshot.size() - sizeof(uint64_t);

  int refused = 0;
  for (size_t index = 0; index < stateSize; ++index) {
    Bytes forged = snapshot;
    // The bit moves along with the byte, so byte 10 has bit 2 flipped.
    forged[index] ^= 1 << index % 8;
    // With a matching checksum the forgery gets past the first check and must be judged by its
    // contents.
    const uint64_t checksum = XXH3_64bits(forged.data(), stateSize);
    std::memcpy(&forged[stateSize], &checksum, sizeof checksum);
    try {
      target.Frame->Restore(forged);
      EXPECT_EQ(target.Frame->Snapshot().size(), forged.size());
      // A state that was accepted must also survive a tick.
      Step(target, 1);
    } catch (const SerializationError&) {
      ++refused;
    }
  }
  // Many flips merely change a value and are accepted, so the test sets just a lower bound.
  EXPECT_GT(refused, 10);
}

}  // namespace
}  // namespace tandemere::lockstep::test
