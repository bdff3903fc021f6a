/*
 * Exercises a frame directly: entities, components, signals, filters, culling, heap collections,
 * checksums and dumps. The fixture's game contains one system that writes down component signals
 * and itself changes the frame while handling them, so adding friends in a test also marks the
 * entity. Indexes of destroyed entities and the culling state depend on ticks, which is why some
 * tests step the device between their checks.
 */
#include <gmock/gmock.h>

#include "platform/core/Format.h"
#include "platform/lockstep/ecs/System.h"
#include "tests/lockstep/TestGame.h"

namespace tandemere::lockstep::test {
namespace {

using testing::ElementsAre;

/// Notes the signals about `Friends` and `Marked`; marks whoever gets friends.
struct Witness final : System,
                       ISignalOnComponentAdded<Friends>,
                       ISignalOnComponentRemoved<Friends>,
                       ISignalOnComponentAdded<Marked> {
  // Keeps a reference, so the notes must outlive the system.
  explicit Witness(std::vector<std::string>& notes) : Notes(notes) {}

  // Marks the entity before writing its own note, so the nested signal's note comes first.
  void OnAdded(Frame& frame, EntityRef entity, Friends& friends) override {
    frame.Resolve(friends.Set).Add(entity);
    frame.Add<Marked>(entity);
    Notes.push_back("friends added");
  }
  void OnAdded(Frame&, EntityRef, Marked&) override { Notes.push_back("marked"); }
  // Runs while the component and its set can still be read, which the element count in the note
  // proves.
  void OnRemoved(Frame& frame, EntityRef entity, Friends& friends) override {
    Notes.push_back(core::Format("{} removed, dying {}, marked {}", frame.Elements(friends.Set).size(),
                                 frame.DestroyPending(entity), frame.Has<Marked>(entity)));
    // A dying entity still shows its components but takes no second Destroy and no new component.
    if (frame.DestroyPending(entity)) {
      EXPECT_FALSE(frame.Destroy(entity));
      EXPECT_EQ(frame.Add<Health>(entity), ComponentResult::NoSuchEntity);
    }
  }

  std::vector<std::string>& Notes;
};

class FrameTest : public testing::Test {
 protected:
  // The lambda captures the fixture, so the game must not be used after it.
  TestGame WitnessedGame() {
    TestGame game;
    game.AddSystems = [this](SystemList& systems) { AddSystem<Witness>(systems, notes_); };
    return game;
  }

  EntityRef CreateWithHealth(int points) {
    const EntityRef entity = frame_.Create();
    frame_.Add(entity, Health{points});
    return entity;
  }

  // The order of these members matters: building the device creates the system that refers to the
  // notes, and the frame belongs to the device.
  std::vector<std::string> notes_;
  TestGame game_ = WitnessedGame();
  Device device_{game_};
  Frame& frame_ = *device_.Frame;
};

TEST_F(FrameTest, AddNeverOverwritesAndSetDoes) {
  const EntityRef entity = CreateWithHealth(1);
  EXPECT_EQ(frame_.Add(entity, Health{2}), ComponentResult::AlreadyPresent);
  EXPECT_EQ(frame_.Get<Health>(entity).Points, 1);
  // Set reports whether it replaced a value, so callers can tell the cases apart.
  EXPECT_EQ(frame_.Set(entity, Health{3}), ComponentResult::Replaced);
  EXPECT_EQ(frame_.Get<Health>(entity).Points, 3);
  EXPECT_TRUE(frame_.Remove<Health>(entity));
  EXPECT_FALSE(frame_.Remove<Health>(entity));
  EXPECT_THROW(frame_.Get<Health>(entity), core::InvalidOperationError);
}

TEST_F(FrameTest, StaleAndForgedReferencesNameNothing) {
  const EntityRef old = CreateWithHealth(1);
  frame_.Destroy(old);
  EXPECT_NE(frame_.Create().Index, old.Index) << "an index rests until the tick ends";
  device_.Tick();
  // The index is now in use again, so the old reference differs from the new one just in its
  // version.
  ASSERT_EQ(CreateWithHealth(2).Index, old.Index);

  // Besides the stale reference these are the empty one, a negative index and one far beyond the
  // capacity.
  for (const EntityRef entity : {old, EntityRef::None, EntityRef{-1, 1}, EntityRef{1 << 30, 1}}) {
    EXPECT_FALSE(frame_.Has<Health>(entity));
    EXPECT_EQ(frame_.Set(entity, Health{}), ComponentResult::NoSuchEntity);
    EXPECT_FALSE(frame_.Destroy(entity));
  }
}

TEST_F(FrameTest, RefusesEntitiesBeyondItsCapacity) {
  // The capacity is exactly 300: these all succeed and the next one throws.
  for (int count = 0; count < 300; ++count) frame_.Create();
  EXPECT_THROW(frame_.Create(), core::InvalidOperationError);
}

TEST_F(FrameTest, HoldsASingletonOnce) {
  EXPECT_EQ(frame_.TryGetSingleton<Crown>(), nullptr);
  const EntityRef other = frame_.Create();
  const EntityRef king = frame_.Create();
  frame_.Add<Crown>(king);
  // Set replaces an entity's own component but doesn't take a singleton from another entity.
  EXPECT_EQ(frame_.Set(other, Crown{}), ComponentResult::SingletonTaken);
  EXPECT_EQ(frame_.SingletonEntity<Crown>(), king);
}

TEST_F(FrameTest, SignalsNestAndSeeLiveCollections) {
  const EntityRef entity = frame_.Create();
  frame_.Add<Friends>(entity);
  frame_.Remove<Friends>(entity);
  frame_.Add<Friends>(entity);
  frame_.Destroy(entity);

  // The second adding has no marked note, because the mark from the first is still there and
  // adding it again raises no signal.
  EXPECT_THAT(notes_, ElementsAre("marked", "friends added", "1 removed, dying False, marked True", "friends added",
                                  "1 removed, dying True, marked True"));
  // Both the removal and the destruction must give the set's memory back.
  EXPECT_EQ(frame_.Heap().LiveCount(), 0);
}

TEST_F(FrameTest, FiltersFollowChangesMadeWhileTheyRun) {
  std::vector<EntityRef> entities;
  entities.reserve(70);
  for (int points = 0; points < 70; ++points) entities.push_back(CreateWithHealth(points));

  std::vector<int> visited;
  // The first visit changes what lies ahead: 1 loses its health, 2 gains the excluded mark and 4
  // to 68 are destroyed, leaving 3 and 69.
  for (auto [entity, health] : frame_.Filter<Health>().Without<Marked>()) {
    if (entity == entities[0]) {
      frame_.Destroy(entity);
      frame_.Remove<Health>(entities[1]);
      frame_.Add<Marked>(entities[2]);
      for (int index = 4; index < 69; ++index) frame_.Destroy(entities[index]);
      // Indexes freed in this tick are not reused yet, so the newcomer lands behind the others and
      // is still visited.
      CreateWithHealth(100);
    }
    // For the first entity this reads the health after its destruction, and the value must still
    // be 0.
    visited.push_back(health.Points);
  }
  EXPECT_THAT(visited, ElementsAre(0, 3, 69, 100));
}

TEST_F(FrameTest, CullsOnlyWhilePredicting) {
  const EntityRef entity = CreateWithHealth(1);
  frame_.SetCulled(entity);
  // The frame isn't predicting yet, so the request had no effect.
  EXPECT_FALSE(frame_.IsCulled(entity));

  device_.Tick({.Verified = false});
  frame_.SetCulled(entity);
  // The filter is evaluated at each begin, so the same object serves again after the verified
  // tick, when the culling has lapsed.
  const auto unculled = frame_.Filter<Health>().SkipCulled();
  EXPECT_TRUE(unculled.begin() == unculled.end());

  device_.Tick();
  EXPECT_FALSE(unculled.begin() == unculled.end());
}

TEST_F(FrameTest, SetsKeepInsertionOrderAsTheyGrow) {
  FrameHeapRef<FrameHashSet<int64_t>> first;
  FrameHeapRef<FrameList<int64_t>> neighbour;
  // Room for one element forces the set to grow, and the neighbour allocated next must keep its
  // value and its address meanwhile.
  const auto set = frame_.Allocate(first, 1);
  const int64_t& kept = frame_.Allocate(neighbour, 1).Add(42);
  // The second 9 is ignored, giving 9, 3, 7, 1, 5; without the 7 four elements remain, so index 4
  // is out of range.
  for (const int64_t value : {9, 3, 9, 7, 1, 5}) set.Add(value);
  set.Remove(7);

  EXPECT_THAT(frame_.Elements(first), ElementsAre(9, 3, 1, 5));
  EXPECT_EQ(kept, 42);
  EXPECT_THROW(set[4], core::OutOfRangeError);
}

TEST_F(FrameTest, FreeingThroughAStaleHandleHarmsNobody) {
  FrameHeapRef<FrameList<int>> first;
  FrameHeapRef<FrameList<int>> second;
  frame_.Allocate(first);
  // A copy of the handle that outlives the collection it names.
  auto stale = first;
  frame_.Free(first);
  frame_.Allocate(second).Add(1);

  EXPECT_THROW(frame_.Resolve(stale).Add(2), core::InvalidOperationError);
  // Freeing again is ignored instead of throwing, and must not release the second list.
  frame_.Free(stale);
  EXPECT_THAT(frame_.Elements(second), ElementsAre(1));
}

TEST_F(FrameTest, ChecksumsSeeFieldsButNotPadding) {
  Health& health = frame_.Get<Health>(CreateWithHealth(1));
  const uint64_t before = frame_.Checksum();
  // Byte 5 lies in the gap after the four bytes of Points and belongs to no field.
  reinterpret_cast<uint8_t*>(&health)[5] ^= 0xFF;
  EXPECT_EQ(frame_.Checksum(), before);
  health.Armour.Raw = 1;
  EXPECT_NE(frame_.Checksum(), before);
}

TEST_F(FrameTest, DumpsOneValueALine) {
  const EntityRef entity = frame_.Create();
  frame_.Add(entity, Health{3, 0.5_fp});
  frame_.Add<Friends>(entity);
  // Marked comes from the witness system and has no fields, so just its name appears. It is listed
  // before Friends although it was added later.
  EXPECT_THAT(frame_.Dump(), testing::EndsWith(R"(Entity 0.1:
  Health:
    Points: 3
    Armour: 0.5
  Marked:
  Friends:
    Set:
      [0]: Entity 0.1
)"));
}

}  // namespace
}  // namespace tandemere::lockstep::test
