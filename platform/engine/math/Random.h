#pragma once

#include "platform/engine/math/Vector.h"

// Randomness for looks and sounds. It differs between devices, so nothing shared may depend on it.
namespace tandemere::engine {

/// From 0 up to 1.
float RandomValue();
float RandomRange(float low, float high);
/// From `low` up to but excluding `high`; `low` when the range is empty.
int RandomRange(int low, int high);
Vec3 RandomOnSphere();

}  // namespace tandemere::engine
