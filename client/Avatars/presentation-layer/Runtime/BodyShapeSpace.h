#pragma once

#include <array>

#include "client/Shell/Prelude.h"

namespace tandemere::client {

/// A weight from 0 to 1 for each of the body's blend shapes, in the meshes' order.
using BodyShapeWeights = std::array<float, 7>;

/// The blend shapes that make a body type's size (x), muscles (y) and curves (z).
BodyShapeWeights WeighBodyShapes(Vec4 body_type);

}  // namespace tandemere::client
