/*
 * Binds command classes to numeric ids for the game mode in use. One id is common to all modes;
 * after it, `TD2` takes the controller commands, while the other modes take the legacy ones, with
 * the fishing commands on top for `Fishing`. The id stands for a class only within that choice, so
 * everyone who exchanges commands must have registered with the same game mode.
 */
#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ecs/Command.h"
#include "simulation/model/RuntimeConfig.h"
#include "simulation/model/commands/ActionStateCmd.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/FlagCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/commands/SetPlayerMutedCommand.h"
#include "simulation/model/commands/SpaceCustomizationCommands.h"
#include "simulation/model/commands/SpawnTuvletCmd.h"

namespace tandemere::sim {
namespace {

// Reuses ids from the legacy range: 7 is `DestroyAllAIControllersCommand` here and
// `SetCharacterFlagsCmd` there. The two sets therefore can't share a registry.
void AddPlayerControllerCommands(CommandRegistry& commands) {
  commands.Add<LogErrorCommand>(4);
  commands.Add<CreateEntityCommand>(5);
  commands.Add<CreateAIControllerCommand>(6);
  commands.Add<DestroyAllAIControllersCommand>(7);
  commands.Add<DestroyPlayerControllerCommand>(8);
  commands.Add<SetPlayerMutedCommand>(9);
}

// Occupies 4 to 23 without a gap. A new command here can't simply take 24, which the fishing
// commands use.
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

// Continues from the legacy set's last id, 23, so both can be registered together.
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
  // Registered before the mode is looked at, so id 3 means the same in each of them.
  commands.Add<ForceDesyncCmd>(3);
  // Returning here keeps the legacy commands, whose ids start at 4 as well, out of this registry.
  if (gameConfig.GameMode == GameMode::TD2) return AddPlayerControllerCommands(commands);
  AddLegacyCommands(commands);
  // In the other legacy modes ids 24 to 31 stay unregistered.
  if (gameConfig.GameMode == GameMode::Fishing) AddFishingCommands(commands);
}

}  // namespace tandemere::sim
