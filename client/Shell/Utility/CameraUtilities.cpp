/*
 * Builds an off-centre projection that shows only the part of a camera's view lying behind a UI
 * rectangle. The rectangle's corners are projected to view coordinates, and their bounds are then
 * unprojected to give the sides of a new frustum. Both steps must use the same camera.
 */
#include "client/Shell/Utility/CameraUtilities.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "client/Prelude.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::client::CameraUtilities {

Rect RectTransformToScreenSpace(const UiRect& rect_transform, const Camera& canvas_camera) {
  const Mat4 world_to_clip = canvas_camera.Projection() * canvas_camera.WorldToCamera();
  // Starting from inverted infinities lets the first corner set both bounds. A rotated rectangle
  // yields the box around its corners.
  Vec2 min(kInfinity);
  Vec2 max(-kInfinity);
  for (const Vec3& corner : rect_transform.WorldCorners()) {
    const Vec2 point = ProjectPoint(world_to_clip, corner);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min * 0.5f, max * 0.5f);
}

Mat4 CropProjectionMatrix(const Mat4& original_projection, const Rect& screen_rect) {
  const float depth_scale = original_projection[2][2];
  const float depth_offset = original_projection[3][2];
  const Mat4 unproject = glm::inverse(original_projection);
  const Vec3 min = ProjectPoint(unproject, Vec3(screen_rect.Min(), 0));
  const Vec3 max = ProjectPoint(unproject, Vec3(screen_rect.Max(), 0));
  // Near and far are recovered from the two depth terms of the original matrix. For near 1 and far
  // 3 these are -2 and -3, giving -3 / -3 = 1 and -3 / -1 = 3, so cropping keeps the depth range.
  return glm::frustumRH_NO(min.x, max.x, min.y, max.y, depth_offset / (depth_scale - 1),
                           depth_offset / (depth_scale + 1));
}

Mat4 GetCroppedProjection(const Camera& camera, const UiRect& crop_rect_transform) {
  return CropProjectionMatrix(camera.Projection(), RectTransformToScreenSpace(crop_rect_transform, camera));
}

}  // namespace tandemere::client::CameraUtilities
