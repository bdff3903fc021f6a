#pragma once

#include <cstdint>

#include "platform/core/Enum.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/PlainValue.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FP.h"

namespace tandemere::sim {

// The simulation is written in the framework's vocabulary throughout.
using namespace lockstep;

// These derive from the framework's classes of the same names, and hide them even before they are defined, also in
// files that never use them.
// NOLINTBEGIN(bugprone-forward-declaration-namespace)
class Frame;
class RuntimeConfig;
class RuntimePlayer;
class System;
// NOLINTEND(bugprone-forward-declaration-namespace)

}  // namespace tandemere::sim
