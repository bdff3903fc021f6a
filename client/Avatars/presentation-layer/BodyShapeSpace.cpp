/*
 * Turns a body type into blend shape weights by trilinear interpolation between the eight corners
 * of a cube, taking one cube for sizes below 0.5 and another from there up.
 */
#include "client/Avatars/presentation-layer/BodyShapeSpace.h"

namespace tandemere::client {
namespace {

constexpr BodyShapeCube kSmallBodies = SmallBodies(0.1f);

float TrilinearInterpolation(const BodyShapeCube& cube, size_t shape, Vec3 place) {
  const auto by_size = [&](size_t corner) {
    return LerpUnclamped(cube[corner][shape], cube[corner + 4][shape], place.x);
  };
  const auto by_muscles = [&](size_t corner) { return LerpUnclamped(by_size(corner), by_size(corner + 2), place.y); };
  return LerpUnclamped(by_muscles(0), by_muscles(1), place.z);
}

}  // namespace

BodyShapeWeights WeighBodyShapes(Vec4 body_type) {
  const BodyShapeCube& cube = body_type.x < 0.5f ? kSmallBodies : kLargeBodies;
  // Size 0.5 is the neutral middle, so 0.25 gives x = 0.5 among small bodies and 1 gives x = 1
  // among large ones.
  const Vec3 place(std::abs(body_type.x - 0.5f) * 2, body_type.y, 1 - body_type.z);
  BodyShapeWeights weights;
  for (size_t shape = 0; shape < weights.size(); ++shape) weights[shape] = TrilinearInterpolation(cube, shape, place);
  return weights;
}

}  // namespace tandemere::client
