/*
 * Describes the game to the framework through one `GameDefinition`: which types exist, which
 * configuration, player and frame classes a session uses, which systems run and which commands can
 * be sent. `Game()` hands it out. Systems and commands depend on the `RuntimeConfig`, since the
 * game mode selects between two player models, whereas components and assets are registered alike
 * for every mode. Command ids are fixed numbers that have to be unique within one mode's registry.
 */
#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/ecs/Command.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/systems/actions/Actions.h"
#include "simulation/systems/controllers/ControllerSystems.h"
#include "simulation/systems/machines/Machines.h"
#include "simulation/systems/match/MatchSystems.h"
#include "simulation/systems/portals/PortalSystems.h"
#include "simulation/systems/tools/ToolSystems.h"

namespace tandemere::sim {

namespace {

// Holds no state: each override creates one of this game's classes or forwards to a setup
// function. An unqualified `RuntimeConfig`, `RuntimePlayer` or `Frame` is this game's class here,
// and the `lockstep::` prefix marks the framework's base.
class TandemereGame final : public GameDefinition {
  void RegisterTypes(Schema& schema) const override {
    Physics3D::RegisterTypes(schema);
    HFSMManager::RegisterAssets(schema);
    RegisterComponents(schema);
    RegisterAssets(schema);
  }

  std::unique_ptr<lockstep::RuntimeConfig> CreateRuntimeConfig() const override {
    return std::make_unique<RuntimeConfig>();
  }

  std::unique_ptr<lockstep::RuntimePlayer> CreateRuntimePlayer() const override {
    return std::make_unique<RuntimePlayer>();
  }

  std::unique_ptr<lockstep::Frame> CreateFrame(FrameContext& context) const override {
    return std::make_unique<Frame>(context);
  }

  SystemList CreateSystems(const lockstep::RuntimeConfig& config,
                           const SimulationConfig& simulationConfig) const override {
    // The cast is unchecked: `config` has to be the class that `CreateRuntimeConfig` makes, or
    // reading the game mode is undefined behaviour. `AddCommands` relies on the same.
    return SystemSetup::CreateSystems(static_cast<const RuntimeConfig&>(config), simulationConfig);
  }

  void AddCommands(CommandRegistry& commands, const lockstep::RuntimeConfig& config,
                   const SimulationConfig& simulationConfig) const override {
    DeterministicCommandSetup::AddCommandFactoriesUser(commands, static_cast<const RuntimeConfig&>(config),
                                                       simulationConfig);
  }
};

}  // namespace

const GameDefinition& Game() {
  // Built once, on the first call, even if several threads make it together; the reference stays
  // valid until static destruction.
  static const TandemereGame game;
  return game;
}

void RegisterAssets(Schema& schema) {
  RegisterActionAssets(schema);
  RegisterMachineVocabulary(schema);
  schema.AddAsset<BackpackItemData>();
  schema.AddAsset<CharacterPhysicsData>();
  schema.AddAsset<ClearPortalMembersAction>();
  schema.AddAsset<DispatchPortalActivatedAction>();
  schema.AddAsset<EnvironmentExtraData>();
  schema.AddAsset<GhostVerticesTestData>();
  schema.AddAsset<FishData>();
  schema.AddAsset<FishingGameData>();
  schema.AddAsset<GlobalConstants>();
  schema.AddAsset<HexagonData>();
  schema.AddAsset<MatchData>();
  schema.AddAsset<TagGameData>();
  schema.AddAsset<HasPlayerControlledEntityToSpawnDecision>();
  schema.AddAsset<IsPortalOccupiedDecision>();
  schema.AddAsset<KickData>();
  schema.AddAsset<KickTargetData>();
  schema.AddAsset<SpawnPlayerControlledEntitiesAction>();
}

namespace {

// Uses ids 4 to 9, which `AddLegacyCommands` gives to other commands, so a registry can take only
// one of the two sets.
void AddPlayerControllerCommands(CommandRegistry& commands) {
  commands.Add<LogErrorCommand>(4);
  commands.Add<CreateEntityCommand>(5);
  commands.Add<CreateAIControllerCommand>(6);
  commands.Add<DestroyAllAIControllersCommand>(7);
  commands.Add<DestroyPlayerControllerCommand>(8);
  commands.Add<SetPlayerMutedCommand>(9);
}

// Covers ids 4 to 23 without a gap, and `AddFishingCommands` goes on from 24. A further legacy
// command can't take 24, because in fishing games that is `SetFishingRodCastProgressCmd`.
void AddLegacyCommands(CommandRegistry& commands) {
  commands.Add<DeleteSpawnedTuvletsCmd>(4);
  commands.Add<LeaveCmd>(5);
  commands.Add<ActionStateCmd>(6);
  commands.Add<SetCharacterFlagsCmd>(7);
  commands.Add<UnsetCharacterFlagsCmd>(8);
  commands.Add<SpawnTuvletCmd>(9);
  commands.Add<PruneCmd>(10);
  commands.Add<RemoveTeleportDetailsCmd>(11);
  commands.Add<CreateEntityCmd>(12);
  commands.Add<BrowseBackpackCmd>(13);
  commands.Add<EquipBackpackItemCmd>(14);
  commands.Add<UnequipBackpackItemCmd>(15);
  commands.Add<FlipCoinCmd>(16);
  commands.Add<PlayRPSCmd>(17);
  commands.Add<SpaceCustomizationEditStartCmd>(18);
  commands.Add<SpaceCustomizationEditStopCmd>(19);
  commands.Add<StartDiceRollCmd>(20);
  commands.Add<EndDiceRollCmd>(21);
  commands.Add<InPartyCmd>(22);
  commands.Add<UsingGameLauncherCmd>(23);
}

// Extends the legacy set in `GameMode::Fishing` alone; in `Standard` or `Tag`, ids 24 to 31 name
// nothing.
void AddFishingCommands(CommandRegistry& commands) {
  commands.Add<SetFishingRodCastProgressCmd>(24);
  commands.Add<FishingRodHookCmd>(25);
  commands.Add<AutoStartCatchingFishCmd>(26);
  commands.Add<AutoWinFishingCmd>(27);
  commands.Add<AutoLoseFishingCmd>(28);
  commands.Add<AutoPlayFishingCmd>(29);
  commands.Add<InfiniteFishingCmd>(30);
  commands.Add<RemoveAllFishingCheatsCmd>(31);
}

}  // namespace

void DeterministicCommandSetup::AddCommandFactoriesUser(CommandRegistry& commands, const RuntimeConfig& gameConfig,
                                                        const SimulationConfig&) {
  // Common to every mode, which is why both player models' own ids start at 4.
  commands.Add<ForceDesyncCmd>(3);
  // The `return` keeps the legacy commands out of this registry. Sender and receiver need the same
  // game mode: id 5 stands for `CreateEntityCommand` here and for `LeaveCmd` in the other modes.
  if (gameConfig.GameMode == GameMode::TD2) return AddPlayerControllerCommands(commands);
  AddLegacyCommands(commands);
  if (gameConfig.GameMode == GameMode::Fishing) AddFishingCommands(commands);
}

}  // namespace tandemere::sim
