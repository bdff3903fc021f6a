/*
 * Resolves the module references to pointers in their listed order, which decides which match
 * Module returns first.
 */
#include "platform/lockstep/assets/ModularAsset.h"

#include "platform/lockstep/assets/AssetDatabase.h"

namespace tandemere::lockstep {

void ModularAsset::Loaded(const AssetDatabase& assets) {
  for (const AssetRef<AssetObject> module : Modules) modules_.push_back(&assets.Get(module));
}

}  // namespace tandemere::lockstep
