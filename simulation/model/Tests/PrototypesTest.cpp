/*
 * Creates entities from prototypes declared in JSON and checks what gets filled in beyond the
 * components they list. A prototype is applied either to a new entity or to an existing one, and
 * the resulting components and heap sets are read back from the frame of the fixture's game.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/assets/AssetLoader.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PortalComponents.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

// The tile's ID of 9 is there to be replaced, and the second ann to be dropped. Legacy and
// Controlled refer to the same tuning through two different components, which decides whether
// flags are added.
constexpr const char* kAssets = R"([
  {"name": "Empty", "class": "EntityPrototype"},
  {"name": "Tuning", "class": "CharacterPhysicsData", "MovementSpeed": 6},
  {"name": "Tile", "base": "#Empty", "Components": {"Hexagon": {"ID": 9, "State": "On"}}},
  {"name": "Legacy", "base": "#Empty", "Components": {"CharacterPhysicsDataRef": {"Value": "#Tuning"}}},
  {"name": "Shown", "base": "#Empty", "Components": {"PresentationID": {}}},
  {"name": "Controlled", "base": "#Shown", "Components": {
    "_CharacterPhysicsDataRef": {"Value": "#Tuning"},
    "Transform3D": {"Position": [1, 2, 3]},
    "PhysicsBody3D": {"Velocity": [0, 4, 0]}}},
  {"name": "Respawn", "base": "#Empty", "Components": {"MatchRespawnPlayers": {"PlayerRespawnHashSet": [
    {"AccountID": "ann", "Score": 1}, {"AccountID": "bob"}, {"AccountID": "ann", "Score": 2}]}}}
])";

class Prototypes : public testing::Test {
 protected:
  // Applies a prototype to an entity that already exists, unlike game_.Create. The path must name
  // a loaded prototype, since the result is used directly.
  void Materialize(std::string_view path, EntityRef entity) {
    frame_.FindAsset<EntityPrototype>(path)->Materialize(frame_, entity);
  }

  HeadlessGame game_{{.Assets = kAssets}};
  // Bound from game_, so it must stay declared after it.
  Frame& frame_ = game_.Frame();
};

TEST_F(Prototypes, NumberTilesAsTheyAreCreated) {
  game_.Tick(5);
  for (int id = 0; id < 3; ++id) {
    const Hexagon& tile = frame_.Get<Hexagon>(game_.Create("Test#Tile"));
    EXPECT_EQ(std::tuple(tile.ID, tile.Frame, tile.State), std::tuple(id, 5, HexagonState::On));
  }
}

TEST_F(Prototypes, CompleteACharacterWithoutOverwriting) {
  const EntityRef legacy = frame_.Create();
  // An input component that is already there keeps its 7, while the absent flags are added.
  frame_.Add(legacy, CharacterPhysicsInput{.JumpPressedFrame = 7});
  Materialize("Test#Legacy", legacy);
  EXPECT_EQ(frame_.Get<CharacterPhysicsInput>(legacy).JumpPressedFrame, 7);
  EXPECT_TRUE(frame_.Has<CharacterFlagsSet>(legacy));

  const EntityRef controlled = game_.Create("Test#Controlled");
  EXPECT_FALSE(frame_.Has<CharacterFlagsSet>(controlled));
  EXPECT_EQ(frame_.ComponentCount<EffectiveContactFrame>(), 2);
}

TEST_F(Prototypes, SeedTheFirstPresentationFrame) {
  frame_.Create();
  const EntityRef entity = game_.Create("Test#Controlled");
  const PresentationFrameState& state = frame_.Get<PresentationFrame>(entity).Value;
  EXPECT_EQ(frame_.Get<PresentationID>(entity), entity.Index);
  EXPECT_EQ(state, (PresentationFrameState{.Velocity = {0, 4, 0}, .Transform = {.Position = {1, 2, 3}}}));

  // The joystick times the movement speed of 6 gives (3, 0, -6), its Y going to world Z.
  // PresentationID comes off first so that the prototype adds it anew, and the reference held in
  // state relies on PresentationFrame staying in place.
  frame_.Get<CharacterPhysicsInput>(entity).JoystickDirection = {0.5_fp, -1};
  frame_.Remove<PresentationID>(entity);
  Materialize("Test#Shown", entity);
  EXPECT_EQ(state.Joystick, FPVector3(3, 0, -6));
}

TEST_F(Prototypes, SetsLiveExactlyAsLongAsTheirComponents) {
  const EntityRef entity = game_.Create("Test#Respawn");
  const auto requests = frame_.Elements(frame_.GetSingleton<MatchRespawnPlayers>().PlayerRespawnHashSet);
  // Entries are told apart by AccountID and the first one wins, so ann keeps her Score of 1.
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[0].Score, 1);

  frame_.Add<VoiceChat>(entity);
  frame_.Add<PlayerControlledEntitySpawner>(entity);
  frame_.Add<PortalMembers>(entity);
  frame_.Resolve(frame_.Get<PortalMembers>(entity).Value).Add(entity);
  // Removal must free the set: the next one starts empty and four stay live, one for each
  // component added, where a leftover would make five.
  frame_.Remove<PortalMembers>(entity);
  frame_.Add<PortalMembers>(entity);
  EXPECT_EQ(frame_.Get<PortalMembers>(entity).GetCount(frame_), 0);
  EXPECT_EQ(frame_.Heap().LiveCount(), 4);

  frame_.Destroy(entity);
  EXPECT_EQ(frame_.Heap().LiveCount(), 0);
}

}  // namespace
}  // namespace tandemere::sim
