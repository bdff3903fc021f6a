#pragma once

#include <optional>

#include "platform/engine/render/Image.h"
#include "platform/engine/render/View.h"

namespace tandemere::engine {

class SceneObject;

/// Takes a picture of one object by itself, framed to fit. It needs no camera.
struct ModelPreview {
  /// The box in the world around the enabled renderers at and below `model`, as they are posed now.
  static std::optional<Bounds> Measure(const SceneObject& model);

  /// The view that frames `bounds` in a picture whose width over its height is `aspect`.
  View Frame(const Bounds& bounds, float aspect) const;
  /// Draws the enabled renderers at and below `model`, whatever their layers, under the light that was enabled last.
  Image Render(const SceneObject& model, int width, int height) const;

  /// The way the camera looks, in the model's space for `Render` and in the world for `Frame`.
  Vec3 Direction{0, 0, -1};
  /// The fraction by which the frame is larger than the model; below 0 it crops.
  float Padding = 0;
  /// Moves the frame right and up, in world units.
  Vec2 Offset{0};
  Color Background = kClear;
  bool Orthographic = true;
  /// Vertical, in degrees, when the view isn't orthographic.
  float FieldOfView = 30;
};

}  // namespace tandemere::engine
