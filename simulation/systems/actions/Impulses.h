#pragma once

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Gives `impulse`, at its centre of mass, to each dynamic body of the layer "Dynamic Objects" that the sphere touches.
void PushDynamicObjects(Frame& frame, const FPVector3& centre, FP radius, const FPVector3& impulse);

}  // namespace tandemere::sim
