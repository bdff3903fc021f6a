#include "simulation/model/setup/AssetSetup.h"

#include "platform/lockstep/ecs/Schema.h"
#include "simulation/model/assets/CharacterPhysicsData.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/GlobalConstants.h"
#include "simulation/systems/controllers/ControlledEntitySpawning.h"

namespace tandemere::sim {

void RegisterAssets(Schema& schema) {
  schema.AddAsset<CharacterPhysicsData>();
  schema.AddAsset<EnvironmentExtraData>();
  schema.AddAsset<GlobalConstants>();
  schema.AddAsset<HasPlayerControlledEntityToSpawnDecision>();
  schema.AddAsset<SpawnPlayerControlledEntitiesAction>();
}

}  // namespace tandemere::sim
