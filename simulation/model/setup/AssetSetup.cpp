#include "simulation/model/setup/AssetSetup.h"

#include "platform/lockstep/ecs/Schema.h"
#include "simulation/model/assets/CharacterPhysicsData.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/GlobalConstants.h"

namespace tandemere::sim {

void RegisterAssets(Schema& schema) {
  schema.AddAsset<CharacterPhysicsData>();
  schema.AddAsset<EnvironmentExtraData>();
  schema.AddAsset<GlobalConstants>();
}

}  // namespace tandemere::sim
