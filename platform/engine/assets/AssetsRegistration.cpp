/*
 * Registers the asset side of an engine by getting its Preferences.
 */
#include "platform/engine/assets/Preferences.h"

namespace tandemere::engine {

void RegisterAssets(Engine& engine) { engine.Get<Preferences>(); }

}  // namespace tandemere::engine
