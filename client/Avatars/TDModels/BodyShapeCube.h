#pragma once

#include <array>

namespace tandemere::client {

/// A weight from 0 to 1 for each of the body's blend shapes, in the meshes' order: curvy slim, fat and strong, then
/// straight default, slim, fat and strong.
using BodyShapeWeights = std::array<float, 7>;

/// The builds at the corners of a cube, between which both avatar generations interpolate. A corner's number is 4 for
/// the extreme size + 2 for muscles + 1 for no curves.
using BodyShapeCube = std::array<BodyShapeWeights, 8>;

// clang-format off
/// The bodies from middle size up.
inline constexpr BodyShapeCube kLargeBodies{{
    {0, 0,    0,    0, 0, 0,    0},
    {0, 0,    0,    1, 0, 0,    0},
    {0, 0,    1,    0, 0, 0,    0},
    {0, 0,    0,    0, 0, 0,    1},
    {0, 1,    0,    0, 0, 0,    0},
    {0, 0,    0,    0, 0, 1,    0},
    {0, 0.6f, 0.6f, 0, 0, 0,    0},
    {0, 0,    0,    0, 0, 0.6f, 0.6f},
}};

/// The bodies below middle size. The generations differ in `slim`: how slim the smallest curvy body is.
constexpr BodyShapeCube SmallBodies(float slim) {
  return {{
      {0,    0, 0,    0, 0,    0, 0},
      {0,    0, 0,    1, 0,    0, 0},
      {0,    0, 1,    0, 0,    0, 0},
      {0,    0, 0,    0, 0,    0, 1},
      {slim, 0, 0,    0, 0,    0, 0},
      {0,    0, 0,    0, 1,    0, 0},
      {0.6f, 0, 0.6f, 0, 0,    0, 0},
      {0,    0, 0,    0, 0.6f, 0, 0.6f},
  }};
}
// clang-format on

}  // namespace tandemere::client
