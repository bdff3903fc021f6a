/*
 * Builds the list of systems that a session runs, from its game mode and feature flags.
 * `CreateSystems` splits by player model: `TD2` gets a single group, while the other modes go
 * through `BootstrapLegacyTD`, which joins a shared group, a group of the mode's own rules and,
 * for some sessions, the portal systems. Systems run in the order of the `AddSystem` calls, so
 * moving a line changes the simulation, and every device in a session needs the same list for its
 * results to match.
 */
#include "simulation/model/setup/Game.h"

#include "platform/core/Format.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/physics/PhysicsSystem3D.h"
#include "simulation/systems/actions/Actions.h"
#include "simulation/systems/backpack/BackpackSystems.h"
#include "simulation/systems/character/CharacterSystems.h"
#include "simulation/systems/commands/PlayerCommandsSystem.h"
#include "simulation/systems/controllers/ControllerSystems.h"
#include "simulation/systems/customization/SpaceCustomizationEditSystem.h"
#include "simulation/systems/fishing/FishingSystems.h"
#include "simulation/systems/flags/LockSystems.h"
#include "simulation/systems/hexagon/HexagonSystems.h"
#include "simulation/systems/kick/KickSystems.h"
#include "simulation/systems/lifetime/DestroySystems.h"
#include "simulation/systems/machines/Machines.h"
#include "simulation/systems/match/MatchSystems.h"
#include "simulation/systems/players/PlayerSystems.h"
#include "simulation/systems/portals/PortalSystems.h"
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"
#include "simulation/systems/tools/ToolSystems.h"

namespace tandemere::sim {
namespace {

// The types with a leading underscore are not those of `LegacySystems`: `_PlayerCommandsSystem`
// and `PlayerCommandsSystem` belong to different player models, so take care when copying a line
// between the two lists.
SystemList PlayerControllerSystems() {
  SystemList list;
  // Commands come first here, so the input and physics systems of the same tick already see what
  // they change. The legacy list runs its commands after physics.
  AddSystem<_PlayerCommandsSystem>(list);
  AddSystem<DestroyPlayerControllerSystem>(list);
  AddSystem<DestroySystem>(list);
  AddSystem<PlayerControllerInputSystem>(list);
  AddSystem<_CharacterPhysicsInputSystem>(list);
  AddSystem<VoiceChatInputSystem>(list);
  AddSystem<_EffectiveContactCalculationSystem>(list);
  // Has to precede `PhysicsSystem3D`; behind it, the forces would wait for the next tick's step.
  AddSystem<_CharacterForceApplierSystem>(list);
  AddSystem<CullingSystem3D>(list);
  AddSystem<PhysicsSystem3D>(list);
  AddSystem<EntityPrototypeSystem>(list);
  AddSystem<PlayerConnectedSystem>(list);
  // Here disconnections are handled before new player data; the legacy list has these two the
  // other way round.
  AddSystem<_PlayerDisconnectedSystem>(list);
  AddSystem<_PlayerDataSetSystem>(list);
  AddSystem<PlayerControlledEntitySystem>(list);
  AddSystem<_HFSMAgentSystem>(list);
  AddSystem<_HFSMCompoundAgentSystem>(list);
  AddSystem<PresentationStateSystem>(list);
  AddSystem<UpdatePresentationFrameSystem>(list);
  AddSystem<ResyncMutedPlayersSystem>(list);
  return list;
}

/// What every legacy game mode runs before its own rules.
SystemList LegacySystems() {
  SystemList list;
  // The physics chain opens this list and `PlayerCommandsSystem` comes much later, so a body that
  // a command moves is next stepped by physics in the following tick.
  AddSystem<CharacterPhysicsInputSystem>(list);
  AddSystem<EffectiveContactCalculationSystem>(list);
  AddSystem<CharacterForceApplierSystem>(list);
  AddSystem<CullingSystem3D>(list);
  AddSystem<PhysicsSystem3D>(list);
  AddSystem<EntityPrototypeSystem>(list);
  AddSystem<PlayerConnectedSystem>(list);
  AddSystem<PlayerDataSetSystem>(list);
  AddSystem<PlayerDisconnectedSystem>(list);
  AddSystem<HFSMAgentSystem>(list);
  AddSystem<HFSMCompoundAgentSystem>(list);
  AddSystem<PlayerLeaveSystem>(list);
  AddSystem<SelfDestructSystem>(list);
  AddSystem<DestroyPlayerEntitySystem>(list);
  AddSystem<DestroySystem>(list);
  AddSystem<SpawnPlayerEntitySystem>(list);
  AddSystem<ServerStartupCommandsSystem>(list);
  AddSystem<PlayerCommandsSystem>(list);
  AddSystem<BuddyWanderSystem>(list);
  AddSystem<OutOfBoundsSystem>(list);
  AddSystem<MovementSafetyNetSystem>(list);
  AddSystem<ActionPerformerSystem>(list);
  AddSystem<SpinNFallSystem>(list);
  AddSystem<CooldownSystem>(list);
  return list;
}

// Has no match or score systems, unlike the other three legacy modes. The portal systems are not
// in here either: they depend on a flag, and `BootstrapLegacyTD` adds them.
SystemList StandardSystems() {
  SystemList list;
  AddSystem<InPartySystem>(list);
  AddSystem<UsingGameLauncherSystem>(list);
  AddSystem<BrowseBackpackSystem>(list);
  AddSystem<BackpackSystem>(list);
  AddSystem<TriggerUnequipBackpackItemSystem>(list);
  AddSystem<FlipCoinSystem>(list);
  AddSystem<SetBeachBallInitialTransformSystem>(list);
  AddSystem<SetRPSSystem>(list);
  AddSystem<KickTargetDetectorSystem>(list);
  AddSystem<KickSystem>(list);
  AddSystem<HitStopSystem>(list);
  AddSystem<SpaceCustomizationEditSystem>(list);
  AddSystem<StartDiceRollSystem>(list);
  AddSystem<CancelDiceRollSystem>(list);
  AddSystem<StopDiceRollSystem>(list);
  return list;
}

// Shared by `Tag` and `HexagonJump`. `DestroyMatchSystem` is left to the callers, which put it in
// different places: directly after these in `Tag`, at the very end in `HexagonJump`.
SystemList TimedMatchSystems() {
  SystemList list;
  AddSystem<CreateMatchSystem>(list);
  AddSystem<IncrementMatchRoundSystem>(list);
  AddSystem<MatchRespawnPlayersSystem>(list);
  AddSystem<MatchWarmupSystem>(list);
  AddSystem<MatchSystem>(list);
  AddSystem<MatchSummarySystem>(list);
  return list;
}

SystemList TagSystems() {
  SystemList list = TimedMatchSystems();
  AddSystem<DestroyMatchSystem>(list);
  AddSystem<SetupScoreSystem>(list);
  AddSystem<ResetScoreSystem>(list);
  AddSystem<TagGameSystem>(list);
  return list;
}

// Shares only the creation and destruction of the match with the timed modes: no system here
// handles rounds, warm-up or a summary, and scores are set up without `ResetScoreSystem`.
SystemList FishingSystems() {
  SystemList list;
  AddSystem<CreateMatchSystem>(list);
  AddSystem<DestroyMatchSystem>(list);
  AddSystem<SetupDrawFishingRodSystem>(list);
  AddSystem<DrawFishingRodSystem>(list);
  AddSystem<PutAwayFishingRodSystem>(list);
  AddSystem<SetupFishingStateSystem>(list);
  AddSystem<SetupFishingSpotDetectorSystem>(list);
  AddSystem<FishingSpotDetectorSystem>(list);
  AddSystem<FishingRodCastSystem>(list);
  AddSystem<FishingStateSystem>(list);
  AddSystem<HookedFishSystem>(list);
  AddSystem<FishingRodHookSystem>(list);
  AddSystem<FishingCancellationInputSystem>(list);
  AddSystem<FishingRodHookInputSystem>(list);
  AddSystem<RemoveAllFishingCheatsSystem>(list);
  AddSystem<AutoStartCatchingFishSystem>(list);
  AddSystem<AutoWinFishingSystem>(list);
  AddSystem<AutoLoseFishingSystem>(list);
  AddSystem<AutoPlayFishingSystem>(list);
  AddSystem<InfiniteFishingSystem>(list);
  AddSystem<SetupScoreSystem>(list);
  AddSystem<FishingScoreSystem>(list);
  return list;
}

SystemList HexagonJumpSystems() {
  SystemList list = TimedMatchSystems();
  AddSystem<HexagonMatchSystem>(list);
  AddSystem<HexagonStateSystem>(list);
  AddSystem<HexagonRestoreSystem>(list);
  AddSystem<SetupScoreSystem>(list);
  AddSystem<ResetScoreSystem>(list);
  // Comes last, so the tile and score systems still run before it in the tick in which it destroys
  // the match.
  AddSystem<DestroyMatchSystem>(list);
  return list;
}

// `TD2` also ends in the `default` branch, because it has no group of this kind. So does a number
// outside the enumeration, such as 7.
SystemList GameModeSystems(GameMode mode) {
  switch (mode) {
    case GameMode::Standard: return StandardSystems();
    case GameMode::Tag: return TagSystems();
    case GameMode::Fishing: return FishingSystems();
    case GameMode::HexagonJump: return HexagonJumpSystems();
    default: throw core::OutOfRangeError(core::Format("GameMode {0} is out of range", mode));
  }
}

}  // namespace

SystemList SystemSetup::CreateSystems(const RuntimeConfig& gameConfig, const SimulationConfig&) {
  // Whatever isn't `TD2` takes the legacy path, unknown values included; `GameModeSystems` then
  // refuses those.
  if (gameConfig.GameMode != GameMode::TD2) return BootstrapLegacyTD(gameConfig);
  SystemList list;
  AddSystem<SystemGroup>(list, "Simulation System Group", PlayerControllerSystems());
  return list;
}

SystemList SystemSetup::BootstrapLegacyTD(const RuntimeConfig& gameConfig) {
  const GameMode mode = gameConfig.GameMode;
  SystemList list;
  AddSystem<SystemGroup>(list, "Begin Simulation System Group", LegacySystems());
  // The group is named after its mode, for example `FishingGameModeSystemGroup`. It runs behind
  // the shared group, so a mode's rules work on the results of this tick's physics and commands.
  AddSystem<GameModeSystemGroup>(list, core::Format("{0}{1}", mode, "GameModeSystemGroup"), GameModeSystems(mode));
  // Portal systems stand at the top level behind both groups, which makes four entries instead of
  // two. If the flag is set in another mode, such as `Tag`, it adds nothing.
  if (mode == GameMode::Standard && gameConfig.FeatureFlags.Portals) {
    AddSystem<PortalActivateSystem>(list);
    AddSystem<PortalCollisionSystem>(list);
  }
  return list;
}

}  // namespace tandemere::sim
