#pragma once

#include "client/Avatars/TDModels/BodyShapeCube.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// The blend shapes that make a body type's size (x), muscles (y) and curves (z).
BodyShapeWeights WeighBodyShapes(Vec4 body_type);

}  // namespace tandemere::client
