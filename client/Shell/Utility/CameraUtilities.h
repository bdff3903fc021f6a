#pragma once

#include "platform/engine/math/Math.h"

namespace tandemere::engine {
class Camera;
class UiRect;
}  // namespace tandemere::engine

namespace tandemere::client::CameraUtilities {

/// Where a camera sees a rectangle of a camera or world canvas, from -0.5 to 0.5 across the view.
engine::Rect RectTransformToScreenSpace(const engine::UiRect& rect_transform, const engine::Camera& canvas_camera);

/// Narrows a perspective projection to a rectangle that RectTransformToScreenSpace gave. The rectangle is unprojected
/// at clip depth 0, about twice as far as the near plane, which makes up for its halved coordinates.
engine::Mat4 CropProjectionMatrix(const engine::Mat4& original_projection, const engine::Rect& screen_rect);

/// The projection with which a camera draws only what lies behind a UI frame.
engine::Mat4 GetCroppedProjection(const engine::Camera& camera, const engine::UiRect& crop_rect_transform);

}  // namespace tandemere::client::CameraUtilities
