#include "client/Avatars/presentation-layer/Runtime/BodyShapeSpace.h"

namespace tandemere::client {
namespace {

/// The builds at the corners of a cube. A corner's number is 4 for the extreme size + 2 for muscles + 1 for no curves.
using ShapeCube = std::array<BodyShapeWeights, 8>;

// clang-format off
//   Curvy: slim, fat, strong; straight: default, slim, fat, strong.
constexpr ShapeCube kLargeHalf{{
    {0,    0,    0,    0, 0,    0,    0},
    {0,    0,    0,    1, 0,    0,    0},
    {0,    0,    1,    0, 0,    0,    0},
    {0,    0,    0,    0, 0,    0,    1},
    {0,    1,    0,    0, 0,    0,    0},
    {0,    0,    0,    0, 0,    1,    0},
    {0,    0.6f, 0.6f, 0, 0,    0,    0},
    {0,    0,    0,    0, 0,    0.6f, 0.6f},
}};
constexpr ShapeCube kSmallHalf{{
    {0,    0,    0,    0, 0,    0,    0},
    {0,    0,    0,    1, 0,    0,    0},
    {0,    0,    1,    0, 0,    0,    0},
    {0,    0,    0,    0, 0,    0,    1},
    {0.1f, 0,    0,    0, 0,    0,    0},
    {0,    0,    0,    0, 1,    0,    0},
    {0.6f, 0,    0.6f, 0, 0,    0,    0},
    {0,    0,    0,    0, 0.6f, 0,    0.6f},
}};
// clang-format on

float TrilinearInterpolation(const ShapeCube& cube, size_t shape, Vec3 place) {
  const auto by_size = [&](size_t corner) {
    return LerpUnclamped(cube[corner][shape], cube[corner + 4][shape], place.x);
  };
  const auto by_muscles = [&](size_t corner) { return LerpUnclamped(by_size(corner), by_size(corner + 2), place.y); };
  return LerpUnclamped(by_muscles(0), by_muscles(1), place.z);
}

}  // namespace

BodyShapeWeights WeighBodyShapes(Vec4 body_type) {
  const ShapeCube& cube = body_type.x < 0.5f ? kSmallHalf : kLargeHalf;
  const Vec3 place(std::abs(body_type.x - 0.5f) * 2, body_type.y, 1 - body_type.z);
  BodyShapeWeights weights;
  for (size_t shape = 0; shape < weights.size(); ++shape) weights[shape] = TrilinearInterpolation(cube, shape, place);
  return weights;
}

}  // namespace tandemere::client
