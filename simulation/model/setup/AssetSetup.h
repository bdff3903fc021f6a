#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::lockstep {
class Schema;
}

namespace tandemere::sim {

/// Adds the game's data-asset classes.
void RegisterAssets(Schema& schema);

}  // namespace tandemere::sim
