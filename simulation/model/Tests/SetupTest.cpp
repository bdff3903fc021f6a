/*
 * Builds headless games for each mode and compares, as plain text, what they were set up with: the
 * tree of systems, the receivers of some signals and the command behind each wire id. The expected
 * side is glued by Joined from constants that several modes share; the actual side is rendered by
 * the two Describe overloads in the same notation. Since whole strings are compared, a renamed,
 * added, dropped or moved entry fails the test. No test here asks a game to tick, so only the
 * setup matters.
 */
#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/ecs/System.h"
#include "tests/simulation/HeadlessGame.h"

// The order of the systems and the ids of the commands are what peers agree on: a change here is a change of protocol.
namespace tandemere::sim {
namespace {

// TD2 expects this list alone. The notation is that of Describe: every name is followed by one
// space, which Joined doesn't add, and a group's children stand between brackets.
constexpr std::string_view kControllerSystems =
    "Simulation System Group [ _PlayerCommandsSystem DestroyPlayerControllerSystem DestroySystem "
    "PlayerControllerInputSystem _CharacterPhysicsInputSystem VoiceChatInputSystem _EffectiveContactCalculationSystem "
    "_CharacterForceApplierSystem CullingSystem3D PhysicsSystem3D EntityPrototypeSystem PlayerConnectedSystem "
    "_PlayerDisconnectedSystem _PlayerDataSetSystem PlayerControlledEntitySystem _HFSMAgentSystem "
    "_HFSMCompoundAgentSystem PresentationStateSystem UpdatePresentationFrameSystem ResyncMutedPlayersSystem ] ";
// Shared by the four modes other than TD2. The closing bracket ends the group here, so what Joined
// appends is expected as further roots beside it, not as children.
constexpr std::string_view kLegacySystems =
    "Begin Simulation System Group [ CharacterPhysicsInputSystem EffectiveContactCalculationSystem "
    "CharacterForceApplierSystem CullingSystem3D PhysicsSystem3D EntityPrototypeSystem PlayerConnectedSystem "
    "PlayerDataSetSystem PlayerDisconnectedSystem HFSMAgentSystem HFSMCompoundAgentSystem PlayerLeaveSystem "
    "SelfDestructSystem DestroyPlayerEntitySystem DestroySystem SpawnPlayerEntitySystem ServerStartupCommandsSystem "
    "PlayerCommandsSystem BuddyWanderSystem OutOfBoundsSystem MovementSafetyNetSystem ActionPerformerSystem "
    "SpinNFallSystem CooldownSystem ] ";
constexpr std::string_view kStandardSystems =
    "StandardGameModeSystemGroup [ InPartySystem UsingGameLauncherSystem BrowseBackpackSystem BackpackSystem "
    "TriggerUnequipBackpackItemSystem FlipCoinSystem SetBeachBallInitialTransformSystem SetRPSSystem "
    "KickTargetDetectorSystem KickSystem HitStopSystem SpaceCustomizationEditSystem StartDiceRollSystem "
    "CancelDiceRollSystem StopDiceRollSystem ] ";
// These two stand outside brackets, as roots of their own after the mode's group.
constexpr std::string_view kPortalSystems = "PortalActivateSystem PortalCollisionSystem ";
constexpr std::string_view kTagSystems =
    "TagGameModeSystemGroup [ CreateMatchSystem IncrementMatchRoundSystem MatchRespawnPlayersSystem MatchWarmupSystem "
    "MatchSystem MatchSummarySystem DestroyMatchSystem SetupScoreSystem ResetScoreSystem TagGameSystem ] ";
constexpr std::string_view kFishingSystems =
    "FishingGameModeSystemGroup [ CreateMatchSystem DestroyMatchSystem SetupDrawFishingRodSystem DrawFishingRodSystem "
    "PutAwayFishingRodSystem SetupFishingStateSystem SetupFishingSpotDetectorSystem FishingSpotDetectorSystem "
    "FishingRodCastSystem FishingStateSystem HookedFishSystem FishingRodHookSystem FishingCancellationInputSystem "
    "FishingRodHookInputSystem RemoveAllFishingCheatsSystem AutoStartCatchingFishSystem AutoWinFishingSystem "
    "AutoLoseFishingSystem AutoPlayFishingSystem InfiniteFishingSystem SetupScoreSystem FishingScoreSystem ] ";
constexpr std::string_view kHexagonSystems =
    "HexagonJumpGameModeSystemGroup [ CreateMatchSystem IncrementMatchRoundSystem MatchRespawnPlayersSystem "
    "MatchWarmupSystem MatchSystem MatchSummarySystem HexagonMatchSystem HexagonStateSystem HexagonRestoreSystem "
    "SetupScoreSystem ResetScoreSystem DestroyMatchSystem ] ";

// The mode's own commands go on from 4, so the same id can mean different things: 4 is
// LogErrorCommand in TD2 and DeleteSpawnedTuvletsCmd elsewhere.
constexpr std::string_view kCommonCommands = "1=DebugCommand 2=CompoundCommand 3=ForceDesyncCmd ";
constexpr std::string_view kControllerCommands =
    "4=LogErrorCommand 5=CreateEntityCommand 6=CreateAIControllerCommand 7=DestroyAllAIControllersCommand "
    "8=DestroyPlayerControllerCommand 9=SetPlayerMutedCommand ";
constexpr std::string_view kLegacyCommands =
    "4=DeleteSpawnedTuvletsCmd 5=LeaveCmd 6=ActionStateCmd 7=SetCharacterFlagsCmd 8=UnsetCharacterFlagsCmd "
    "9=SpawnTuvletCmd 10=PruneCmd 11=RemoveTeleportDetailsCmd 12=CreateEntityCmd 13=BrowseBackpackCmd "
    "14=EquipBackpackItemCmd 15=UnequipBackpackItemCmd 16=FlipCoinCmd 17=PlayRPSCmd 18=SpaceCustomizationEditStartCmd "
    "19=SpaceCustomizationEditStopCmd 20=StartDiceRollCmd 21=EndDiceRollCmd 22=InPartyCmd 23=UsingGameLauncherCmd ";
// Continues from the 23 of the legacy commands, so that in the Fishing mode every earlier id keeps
// its meaning.
constexpr std::string_view kFishingCommands =
    "24=SetFishingRodCastProgressCmd 25=FishingRodHookCmd 26=AutoStartCatchingFishCmd 27=AutoWinFishingCmd "
    "28=AutoLoseFishingCmd 29=AutoPlayFishingCmd 30=InfiniteFishingCmd 31=RemoveAllFishingCheatsCmd ";

using Texts = std::vector<std::string_view>;

std::string Joined(const Texts& texts) {
  std::string joined;
  for (const std::string_view text : texts) joined += text;
  return joined;
}

std::string Describe(const SystemList& systems) {
  std::string text;
  for (const auto& system : systems) {
    text += system->Name() + " ";
    // Children are written recursively: a group G of A and B becomes "G [ A B ] ", and one without
    // children "G [ ] ".
    if (const auto* group = dynamic_cast<const SystemGroup*>(system.get())) {
      text += "[ " + Describe(group->Children()) + "] ";
    }
  }
  return text;
}

/// The class that an id on the wire stands for. Zeros are valid fields of every command, in the right number.
std::string CommandNamed(const CommandRegistry& commands, uint8_t id) {
  // The length of a command isn't known here, so it is searched for: the first try is the id and
  // one zero byte, and each refusal adds another zero, up to 199 bytes in all.
  for (Bytes wire{id, 0}; wire.size() < 200; wire.push_back(0)) {
    try {
      const std::unique_ptr<Command> command = commands.Decode(wire);
      const Command& decoded = *command;
      return core::TypeName(typeid(decoded));
    } catch (const core::Error&) {
      // Taken to mean that the length was wrong. An exception of another type ends the search and
      // fails the test.
      continue;
    }
  }
  // Ends up in the compared text, so an id that never decodes reads like "7=nothing" in the
  // failure message.
  return "nothing";
}

std::string Describe(const CommandRegistry& commands) {
  std::string text;
  for (size_t id = 1; id <= commands.Count(); ++id)
    text += std::to_string(id) + "=" + CommandNamed(commands, static_cast<uint8_t>(id)) + " ";
  return text;
}

// Portals are switched on for the last four modes too, although their lists have no portal
// systems: this shows that the switch has an effect in Standard only.
TEST(Setup, EachModeRunsItsSystemsInOrderAndOnlyTheSocialSpaceHasPortals) {
  const struct {
    GameMode Mode;
    bool Portals;
    Texts Systems;
  } cases[] = {
      {GameMode::Standard, false, {kLegacySystems, kStandardSystems}},
      {GameMode::Standard, true, {kLegacySystems, kStandardSystems, kPortalSystems}},
      {GameMode::Tag, true, {kLegacySystems, kTagSystems}},
      {GameMode::Fishing, true, {kLegacySystems, kFishingSystems}},
      {GameMode::HexagonJump, true, {kLegacySystems, kHexagonSystems}},
      {GameMode::TD2, true, {kControllerSystems}},
  };
  for (const auto& [mode, portals, systems] : cases) {
    HeadlessGame game({.Mode = mode, .Portals = portals});
    EXPECT_EQ(Describe(game.Simulation().Context().Systems.Roots()), Joined(systems));
  }
}

/// The enabled systems that a raise of `Signal` calls, in the order that it calls them.
template <class Signal>
std::string ReceiversOf(HeadlessGame& game) {
  std::string names;
  // The receiver comes as an untyped pointer to its Signal base. It must become a Signal again
  // first, and only then can dynamic_cast cross over to the System base of the same object; a
  // direct cast to System could yield a wrong address.
  auto call = [&](void* receiver) {
    names += dynamic_cast<lockstep::System&>(*static_cast<Signal*>(receiver)).Name() + " ";
  };
  game.Frame().ForEachReceiver<Signal>(call);
  return names;
}

// The expected orders follow the lists above, not the signal: ResetScoreSystem comes before
// TagGameSystem in Tag, but after HexagonMatchSystem in HexagonJump.
TEST(Setup, EachModeDeliversItsSignalsToTheSystemsOfItsListInListOrder) {
  HeadlessGame standard({.Mode = GameMode::Standard});
  EXPECT_EQ(ReceiversOf<ISignalOnUnequipBackpackItem>(standard), "BackpackSystem CancelDiceRollSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnOutOfBounds>(standard), "MovementSafetyNetSystem SetBeachBallInitialTransformSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnMatchSummaryStarted>(standard), "");

  HeadlessGame tag({.Mode = GameMode::Tag});
  EXPECT_EQ(ReceiversOf<ISignalOnMatchStarted>(tag), "IncrementMatchRoundSystem TagGameSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnMatchDestroyed>(tag), "ResetScoreSystem TagGameSystem ");

  HeadlessGame fishing({.Mode = GameMode::Fishing});
  EXPECT_EQ(ReceiversOf<ISignalOnOutOfBounds>(fishing), "MovementSafetyNetSystem ");

  HeadlessGame hexagon({.Mode = GameMode::HexagonJump});
  EXPECT_EQ(ReceiversOf<ISignalOnMatchWarmupEnded>(hexagon), "HexagonMatchSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnMatchStarted>(hexagon), "IncrementMatchRoundSystem HexagonMatchSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnMatchDestroyed>(hexagon), "HexagonMatchSystem ResetScoreSystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnOutOfBounds>(hexagon), "MovementSafetyNetSystem HexagonMatchSystem ");

  HeadlessGame controllers({.Mode = GameMode::TD2, .Map = "Maps/TD2Template"});
  EXPECT_EQ(ReceiversOf<ISignalOnPlayerControllerCreated>(controllers), "PlayerControlledEntitySystem ");
  EXPECT_EQ(ReceiversOf<ISignalOnPlayerControllerUpdated>(controllers),
            "PlayerControlledEntitySystem PresentationStateSystem ResyncMutedPlayersSystem ");
}

// Standard, Tag and HexagonJump share the same 23 commands, Fishing has 31 and TD2 has 9.
TEST(Setup, EachModeKnowsItsCommandsByTheirWireIds) {
  const std::pair<GameMode, Texts> cases[] = {
      {GameMode::Standard, {kCommonCommands, kLegacyCommands}},
      {GameMode::Tag, {kCommonCommands, kLegacyCommands}},
      {GameMode::Fishing, {kCommonCommands, kLegacyCommands, kFishingCommands}},
      {GameMode::HexagonJump, {kCommonCommands, kLegacyCommands}},
      {GameMode::TD2, {kCommonCommands, kControllerCommands}},
  };
  for (const auto& [mode, commands] : cases) {
    HeadlessGame game({.Mode = mode});
    EXPECT_EQ(Describe(game.Simulation().Commands()), Joined(commands));
  }
}

TEST(Setup, RefusesAnUnknownMode) {
  // The braces turn an int into a GameMode without checking that a mode has that value, so it is
  // the construction of the game that has to throw.
  for (const int mode : {5, -1}) EXPECT_THROW(HeadlessGame({.Mode = GameMode{mode}}), core::OutOfRangeError);
}

}  // namespace
}  // namespace tandemere::sim
