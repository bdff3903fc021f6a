#pragma once

#include "platform/engine/math/Vector.h"

// Randomness for looks, sounds and seeds. It differs between devices, so what they must agree on has to be sent.
namespace tandemere::engine {

/// Makes what this thread draws from now on repeatable.
void SeedRandom(uint32_t seed);

/// From 0 up to 1.
float RandomValue();
float RandomRange(float low, float high);
/// From `low` up to but excluding `high`; `low` when the range is empty.
int RandomRange(int low, int high);
Vec3 RandomOnSphere();

}  // namespace tandemere::engine
