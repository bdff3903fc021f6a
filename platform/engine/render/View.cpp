/*
 * Turns a view's pose into its camera matrix, and tests boxes and spheres against the six planes
 * of a clip matrix.
 */
#include "platform/engine/render/View.h"

#include <algorithm>

namespace tandemere::engine {

Mat4 View::WorldToCamera() const {
  // The axes are orthonormal, so the transpose is the inverse. The negated forward axis puts what
  // is ahead at negative z.
  const Mat3 turn = glm::transpose(Mat3(Right(), Up(), -Forward()));
  Mat4 matrix(turn);
  matrix[3] = Vec4(turn * -Position, 1);
  return matrix;
}

Frustum::Frustum(const Mat4& world_to_clip) {
  const Mat4 rows = glm::transpose(world_to_clip);
  // Inside clip space -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the right.
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool Frustum::Touches(const Bounds& bounds) const {
  return std::ranges::all_of(planes_, [&](const Vec4& plane) {
    const Vec3 normal(plane);
    // The right side is how far the box reaches along the normal, so a box that straddles the
    // plane still passes.
    return glm::dot(normal, bounds.Center) + plane.w >= -glm::dot(glm::abs(normal), bounds.Extents);
  });
}

bool Frustum::Touches(const Vec3& center, float radius) const {
  return std::ranges::all_of(planes_,
                             [&](const Vec4& plane) { return glm::dot(Vec3(plane), center) + plane.w >= -radius; });
}

}  // namespace tandemere::engine
