#pragma once

#include <memory>

#include "platform/engine/ui/QuadMesh.h"
#include "platform/engine/ui/Styles.h"

namespace tandemere::engine {

struct Sprite;

/// How a part of a shape is shown: growing from one edge, or swept around the centre.
enum class FillMode : uint8_t { FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };
TD_ENUM_NAMES(FillMode, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise)

/// The look of an image, apart from its colour.
struct ShapeStyle {
  engine::Gradient Gradient;
  CornerRadii Corners;
  /// Above 0, the shape is hollow and this thick.
  float Ring = 0;
  /// Above 0, the edge fades out over this width, as a glow does.
  float Blur = 0;
  Stroke Border;
  engine::Shadow Shadow;
  /// The height of a darker side below the shape, which makes it look like a key.
  float Depth = 0;

  /// Shown in the body. One with a border is sliced; otherwise it is stretched, or fitted with `KeepAspect`.
  std::shared_ptr<engine::Sprite> Sprite;
  bool KeepAspect = false;
  /// Divides the size of the corners, sliced or rounded.
  float CornerDivisor = 1;

  FillMode Fill = FillMode::FromLeft;
  float FillAmount = 1;
  /// Where a sweep starts, in degrees clockwise from the top.
  float FillStart = 0;
};

/// Adds the quads of a shape that covers `area`. The colour is the body's; its alpha also fades the border and the
/// shadow.
void PaintShape(QuadMesh& mesh, const ShapeStyle& style, Color color, const Rect& area);

}  // namespace tandemere::engine
