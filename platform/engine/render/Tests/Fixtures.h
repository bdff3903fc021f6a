#pragma once

#include <gmock/gmock.h>

#include "platform/engine/render/Mesh.h"

namespace tandemere::engine {

/// A square of side 2 in the x-y plane that faces -z, with a texture over it.
inline MeshData Square() {
  return {.Positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
          .Uvs = {std::vector<Vec4>{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}},
          .Indices = {0, 1, 2, 0, 2, 3}};
}

/// The square on one bone.
inline MeshData SkinnedSquare() {
  MeshData data = Square();
  data.Skin.resize(4);
  data.BindPoses = {Mat4(1)};
  return data;
}

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(Vec3(arg), Vec3(expected)) <= tolerance; }

inline auto IsAt(float x, float y, float z) { return IsNear(Vec3(x, y, z), 1e-3f); }

MATCHER_P2(IsColorNear, expected, tolerance, "") {
  *result_listener << "which is " << Color::FromBytes(arg).ToString();
  const Vec4 difference = glm::abs(Color::FromBytes(arg).ToVec4() - Color::Parse(expected)->ToVec4()) * 255.f;
  return glm::all(glm::lessThanEqual(difference, Vec4(static_cast<float>(tolerance))));
}

inline auto IsColor(const char* hex, int tolerance = 3) { return IsColorNear(std::string(hex), tolerance); }

}  // namespace tandemere::engine
