#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::lockstep {
class Schema;
}

namespace tandemere::sim {

/// Adds the game's components and its global record, after the framework's own.
void RegisterComponents(Schema& schema);

}  // namespace tandemere::sim
