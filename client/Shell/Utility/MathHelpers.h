#pragma once

#include "platform/engine/math/Vector.h"

namespace tandemere::client::MathHelpers {

/// Interpolates within the unit cube; `qabc` is the value at x = a, y = b, z = c.
float TriLerp2(float x, float y, float z, float q000, float q001, float q010, float q011, float q100, float q101,
               float q110, float q111);

/// Maps the square of stick positions onto the unit disc.
engine::Vec2 MapAxesToCircle(engine::Vec2 axes);

/// Adds or takes away whole ones until the value lies in 0..1, so 1 and 2 give 1. Infinities give 0.
float Wrap01(float value);

}  // namespace tandemere::client::MathHelpers
