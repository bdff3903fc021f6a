/*
 * Checks the game's frame from the outside: player input, events, the component registry, and the
 * helpers that look up characters, package them for saving, draw random values and find data
 * assets. Most tests share a fixture that builds a fresh headless game for each of them, so ticks
 * count from the start of the test and entities from one test don't reach another. Several
 * expected values are agreements that other code or other devices rely on, such as type ids, event
 * ids and hashes.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/DataAssetExtensions.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/helpers/MathExtensions.h"
#include "simulation/model/helpers/PlayerPersistence.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

// The two players sit in the first and the last valid slot, 0 and 63, so the tests also cover the
// ends of the range.
class GameFrame : public testing::Test {
 protected:
  HeadlessGame game_;
  // Members are initialized in the order of their declaration, so `game_` has to stay above this
  // one.
  Frame& frame_ = game_.Frame();
  const PlayerRef local_ = PlayerRef::FromSlot(0);
  const PlayerRef remote_ = PlayerRef::FromSlot(63);
};

TEST_F(GameFrame, StampsButtonsAndTakesTheDirectionAsSent) {
  // Taken before the first tick and read after each later one: the reference must keep showing the
  // current input.
  const Input& input = frame_.GetPlayerInput(63);
  game_.Hold(remote_, InputButtons::Button1);
  game_.Steer(remote_, {3, -4});
  game_.Tick();
  EXPECT_TRUE(input.WasPressed(InputButtons::Button1));
  // The direction has a length of 5 and is neither normalized nor clamped.
  EXPECT_EQ(input.Direction, FPVector2(3, -4));
  game_.Tick();
  // The button is still held in tick 2, but its press belongs to tick 1.
  EXPECT_TRUE(input.Button1.IsDown() && !input.Button1.WasPressed());

  game_.Disconnect(remote_);
  game_.Tick(2);
  // Tick 1 pressed the button and tick 2 held it. The disconnect releases it in tick 3, and tick 4
  // moves only `CurrentTick`, so the release isn't stamped again.
  EXPECT_EQ(input.Button1, (Button{.ReleaseTick = 3, .PressTick = 1, .CurrentTick = 4}));
  EXPECT_EQ(input.Direction, FPVector2());
  for (const int slot : {-1, 64}) EXPECT_THROW(frame_.GetPlayerInput(slot), core::OutOfRangeError);
}

TEST_F(GameFrame, RaisesSyncedEventsOnlyWhenVerified) {
  const EventDiceRollComplete* const roll = frame_.Events.DiceRollComplete(4, EntityRef{1, 2});
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(std::tuple(roll->Id, roll->Value, roll->Flags), std::tuple(6, 4, EventFlags{7}));

  // In an unverified tick the synced events return null, which tells the caller that nothing was
  // raised. The presentation update isn't held back, and it carries the number of this tick.
  game_.Simulation().Simulate(frame_, {.Verified = false});
  EXPECT_EQ(frame_.Events.OnMatchStarted(), nullptr);
  EXPECT_EQ(frame_.Events.LocalPlayerControllerCreated(local_, EntityRef(), PlayerController()), nullptr);
  const auto* const update = frame_.Events.PresentationStateUpdated(1, PresentationState::None());
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(std::tuple(update->Tick, update->Flags), std::tuple(1, EventFlags{6}));
}

// Both calls are made for the same player and exactly one may raise: the `Local` twin for the
// local player, the plain event for a remote one. `None` counts as not local.
TEST_F(GameFrame, RaisesOneOfEachPairByWhoseThePlayerIs) {
  for (const PlayerRef player : {local_, remote_, PlayerRef::None}) {
    const bool plain = frame_.Events.PlayerControllerUpdated(player, EntityRef(), PlayerController());
    const bool twin = frame_.Events.LocalPlayerControllerUpdated(player, EntityRef(), PlayerController());
    EXPECT_EQ(std::pair(plain, twin), std::pair(player != local_, player == local_));
  }
}

TEST(Events, HashTheirFieldsFromThePrimeOfTheirId) {
  // With no fields of its own, an event hashes to its bare prime. One field adds a step of times
  // 31 plus the field, so 317 and 5 give 9832 below.
  EXPECT_EQ(EventOnMatchCreated().GetHashCode(), 157);
  EventPresentationStateDestroyed destroyed;
  destroyed.InstanceID = 5;
  EXPECT_EQ(destroyed.GetHashCode(), 317 * 31 + 5);

  EventPresentationStateUpdated updated;
  const int32_t before = updated.GetHashCode();
  // A change deep inside the nested state must reach the hash of the event.
  updated.Value.OverheadText = String128("ann");
  EXPECT_NE(updated.GetHashCode(), before);

  // 55 is the highest event id, so adding an event moves both of these bounds.
  EXPECT_EQ(FrameEvents::GetEventType(55), typeid(EventPresentationStateUpdated));
  EXPECT_THROW(FrameEvents::GetEventType(56), core::OutOfRangeError);
}

TEST_F(GameFrame, RegistersItsComponentsAfterTheFrameworks) {
  const Schema& schema = frame_.Context().Schema;
  // The span runs from the first of the game's components to the end of the registry, so a
  // component registered after them would change the counts. They include the AI add-on's
  // components.
  const auto own = schema.Components().subspan(schema.FindComponent("AIBlackboardComponent"));
  EXPECT_EQ(own.size(), 92U);
  EXPECT_EQ(std::ranges::count_if(own, &ComponentType::Singleton), 14);
  // Counts the types without a prototype factory: 12 of the 92, which leaves 80 that can be
  // authored.
  EXPECT_EQ(std::ranges::count(own, nullptr, &ComponentType::CreatePrototype), 12);
}

// The order gives the component type ids, which peers' snapshots share: the names in ordinal order, except that
// `TestTuvlet` keeps its place before `TestLabel`. S marks a singleton, A and R the game's hooks on addition and
// removal.
TEST_F(GameFrame, RegistersItsComponentsInTheAgreedOrder) {
  const Schema& schema = frame_.Context().Schema;
  const auto own = schema.Components().subspan(schema.FindComponent("AIBlackboardComponent"));
  // What the AI add-on's components do on addition and removal is theirs to decide.
  const std::set<std::string_view> addOn{"AIBlackboardComponent",
                                         "AIBlackboardInitializerRef",
                                         "BTAgent",
                                         "CompoundBTAgent",
                                         "GOAPAgent",
                                         "GOAPData",
                                         "HFSMAgent",
                                         "UTAgent"};
  std::vector<std::string> registered;
  for (const ComponentType& type : own) {
    const bool hooks = !addOn.contains(type.Name);
    std::string flags;
    if (type.Singleton) flags += "S";
    // Flags are joined as they come: `MatchRespawnPlayers` grows from "S" to "S,A+" and then to
    // "S,A+R". The plus already joins the two hooks, so R takes a comma only after a lone S.
    if (hooks && type.AddHook) flags += flags.empty() ? "A+" : ",A+";
    if (hooks && type.RemoveHook) flags += flags.empty() || flags.ends_with('+') ? "R" : ",R";
    registered.push_back(std::string(type.Name) + (flags.empty() ? "" : " " + flags));
  }
  // `ElementsAre` compares position by position, so a moved, missing or extra component fails
  // here, and so does a changed flag.
  EXPECT_THAT(
      registered,
      testing::ElementsAre(
          "AIBlackboardComponent", "AIBlackboardInitializerRef", "ActionPerformer", "AutoLoseFishing",
          "AutoPlayFishing", "AutoStartCatchingFish", "AutoWinFishing", "Avatar", "AvatarMods", "BTAgent", "Backpack",
          "BeachBall", "BrowseBackpack", "BuddyWander", "CharacterFlagsSet", "CharacterPhysicsDataRef",
          "CharacterPhysicsInput", "CharacterPhysicsJump", "Coin", "CompoundBTAgent", "Cooldown", "Destroy", "Desync",
          "Dice", "DiceRolling", "DrawFishingRod", "EffectiveContact", "EffectiveContactFrame", "EndDiceRoll",
          "FeatureFlagInactive", "FishDataReference", "Fishing", "FishingGameDataReference S", "FishingRodCastProgress",
          "FishingRodHook", "FishingSpotDetector", "FlipCoin", "GOAPAgent", "GOAPData S", "GhostVerticesTest",
          "GhostVerticesTestDataRef S", "HFSMAgent", "HFSMCompoundAgent R", "Hexagon", "HexagonMatch S", "HitStop",
          "HookedFish", "InParty", "InfiniteFishing", "KickDataRef", "KickTarget", "KickTargetDataRef", "Leave",
          "MatchDataReference S", "MatchPlayer", "MatchRespawnPlayers S,A+R", "MatchRound S", "MatchSpawnPoint",
          "MatchState S", "MatchSummaryTimeLeft S", "MatchTimeLeft S", "MatchWarmupTimeLeft S", "Overlay", "Owner",
          "PlayerControlledEntitySpawner S,A+R", "PlayerController", "PlayerControllerEntitySpawner S",
          "PlayerControllerRef", "PlayerInfo", "PlayerInput", "PortalMembers A+R", "PresentationFrame",
          "PresentationID", "RPS", "RemoveAllFishingCheats", "RestoreHexagon", "Score", "SelfDestruct", "SetRPS",
          "SpaceCustomization", "SpinNFall", "StartDiceRoll", "StaticTransform", "TagGameDataReference S", "TagGameIt",
          "TeleportDetails", "TestTuvlet", "TestLabel", "UTAgent", "UsingGameLauncher", "VoiceChat A+R",
          "_CharacterPhysicsDataRef"));
}

TEST_F(GameFrame, FindsTheFirstMatchingCharacter) {
  using namespace FrameExtensions;
  EXPECT_FALSE(TryGetFirstValidPlayer(frame_));
  // This character has an account but no player. The search by account must find it, ahead of the
  // later "ann", while the search for a valid player must pass over it.
  const EntityRef orphan = game_.CreateBareCharacter(PlayerRef::None, "ann");
  const EntityRef first = game_.CreateBareCharacter(remote_, "bob");
  game_.CreateBareCharacter(remote_, "ann");

  // Two characters belong to this player, and the one created first wins.
  EXPECT_EQ(TryGetEntityByPlayer(frame_, remote_), first);
  EXPECT_EQ(TryGetEntityByPlayer(frame_, local_), std::nullopt);
  EXPECT_EQ(TryGetEntityByAccountID(frame_, FixedString<128>("ann")), orphan);
  EXPECT_EQ(TryGetFirstValidPlayer(frame_), remote_);
  // One unit of time is 60 ticks, so 0.1 gives 6.
  EXPECT_EQ(ConvertTimeToTicks(frame_, 1), 60);
  EXPECT_EQ(ConvertTimeToTicks(frame_, 0.1_fp), 6);
}

TEST_F(GameFrame, PackagesCharactersForSaving) {
  // With nobody to save, the result is absent, not an empty list.
  EXPECT_FALSE(FramePersistenceExtensions::TryGetPlayerPersistenceDataList(frame_));
  // Lacks the components that the other character gets below, so it must be left out of the list
  // and not saved in part.
  game_.CreateBareCharacter(remote_, "incomplete");
  const EntityRef entity = game_.CreateBareCharacter(local_, "ann");
  frame_.Add(entity, Transform3D{.Position = {1, 2, 3}});
  frame_.Add(entity, ActionPerformer{.CurrentState = AssetRefActionState(AssetGuid{8})});
  frame_.Add(entity, AvatarMods{{0, 5}});
  frame_.Add(entity, CharacterFlagsSet{.FlagsBase = CharacterFlags::Kinematic});

  const auto players = FramePersistenceExtensions::TryGetPlayerPersistenceDataList(frame_).value();
  ASSERT_EQ(players.size(), 1U);
  const PlayerPersistenceData& saved = players[0];
  EXPECT_EQ(
      std::tuple(saved.AccountId, saved.Position.Z, saved.ActionStateID.Value, saved.AvatarMods[1], saved.FlagsBase),
      std::tuple("ann", 3, 8, 5, CharacterFlags::Kinematic));
}

// The weights add up to 4, so 4000 draws should pick index 0 about 1000 times and index 1 never.
// The inner half of the radius holds a quarter of the disc's area, again about 1000 points; a
// radius drawn evenly would put about 2000 there. The tolerance of 100 is between three and four
// standard deviations.
TEST_F(GameFrame, DrawsByWeightAndUniformlyOverADisc) {
  const FP weights[] = {1, 0, 3};
  std::array<int, 3> picks{};
  int inInnerQuarter = 0;
  for (int draw = 0; draw < 4000; ++draw) {
    ++picks.at(RandomExtensions::GetRandomIndexByProbabilities(frame_, weights));
    const FP distance = RandomExtensions::RandomPointInCircle(frame_, 2).Magnitude();
    // The small margin over the radius of 2 allows for fixed-point rounding.
    ASSERT_LE(distance, 2.001_fp);
    inInnerQuarter += distance < 1;
  }
  EXPECT_NEAR(picks[0], 1000, 100);
  EXPECT_EQ(picks[1], 0);
  EXPECT_NEAR(inInnerQuarter, 1000, 100);
}

TEST_F(GameFrame, FindsItsDataAssets) {
  EXPECT_EQ(GlobalConstantsExtensions::GetGlobalConstantsData(frame_).PlayerLeaveTimeout.Raw, 87381);

  // NOLINTNEXTLINE(readability-identifier-naming): it stands for a function, and reads as one below.
  constexpr auto find = DataAssetExtensions::TryGetDataReferenceFromSingletonEntity<TagGameDataReference, AssetObject>;
  EXPECT_FALSE(find(frame_));
  const EntityRef match = frame_.Create();
  frame_.Add<TagGameDataReference>(match);
  EXPECT_EQ(find(frame_).value().Entity, match);
  // A result says that the singleton entity exists, not that its asset does: the reference was
  // added without a value, so `Data` is null and callers have to check it.
  EXPECT_EQ(find(frame_).value().Data, nullptr);
}

}  // namespace
}  // namespace tandemere::sim
