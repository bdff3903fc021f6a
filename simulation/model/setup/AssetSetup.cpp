/*
 * Tells the schema which data-asset classes the game has. Two helpers add the action assets and
 * the machine vocabulary, and the remaining classes are named here one by one. The function only
 * registers types; it loads no content.
 */
#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ecs/Schema.h"
#include "simulation/model/assets/BackpackItemData.h"
#include "simulation/model/assets/CharacterPhysicsData.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/assets/GlobalConstants.h"
#include "simulation/model/assets/HexagonData.h"
#include "simulation/model/assets/KickData.h"
#include "simulation/model/assets/MatchData.h"
#include "simulation/systems/actions/Actions.h"
#include "simulation/systems/controllers/ControllerSystems.h"
#include "simulation/systems/machines/Machines.h"
#include "simulation/systems/portals/PortalSystems.h"
#include "simulation/systems/tag/TagGameSystem.h"
#include "simulation/systems/tools/ToolSystems.h"

namespace tandemere::sim {

// A new asset class needs its own line here unless one of the two helpers already adds it. The
// schema is passed in and filled in place.
void RegisterAssets(Schema& schema) {
  RegisterActionAssets(schema);
  RegisterMachineVocabulary(schema);
  schema.AddAsset<BackpackItemData>();
  schema.AddAsset<CharacterPhysicsData>();
  // Portal actions and decisions are registered just like plain data such as `FishData`, since
  // they are asset classes too.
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

}  // namespace tandemere::sim
