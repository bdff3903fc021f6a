/*
 * Binds the authored names of strokes and shadows to their fields, reads the short forms of
 * alignments, insets, gradients and corner radii, and works out a gradient's colour at a point.
 * The readers hand full-length values on to the general `ReadField` for vectors.
 */
#include "platform/engine/ui/Styles.h"

namespace tandemere::engine {

void Stroke::Describe(Fields<Stroke>& fields) {
  fields.Authored("width", &Stroke::Width);
  fields.Authored("color", &Stroke::Tint);
}

void Shadow::Describe(Fields<Shadow>& fields) {
  fields.Authored("color", &Shadow::Tint);
  fields.Authored("offset", &Shadow::Offset);
  fields.Authored("blur", &Shadow::Blur);
}

Color Gradient::At(Vec2 point, const Rect& area) const {
  if (From == To) return From;
  const Vec2 direction(std::sin(Angle * kDegreesToRadians), -std::cos(Angle * kDegreesToRadians));
  // Projecting the area's size on the direction makes the blend end at its edges: at 90 degrees an
  // area 200 wide blends from 100 left of the centre to 100 right of it.
  const float reach = glm::dot(glm::abs(direction), area.Size()) / 2;
  return Lerp(From, To, InverseLerp(-reach, reach, glm::dot(point - area.Center(), direction)));
}

Vec2 ReadAlignment(const core::Node& node, const FieldContext& context) {
  if (node.IsText()) {
    const auto place = static_cast<int>(node.As<Align>());
    // `Top` is 7: column 1, row 2, so (0.5, 1).
    return Vec2(place % 3, place / 3) * 0.5f;
  }
  Vec2 point;
  ReadField(node, point, context);
  return point;
}

void ReadField(const core::Node& node, Insets& value, const FieldContext& context) {
  Vec4 sides;
  if (node.IsArray() && node.Size() == 2) {
    const Vec2 pair(node.At(0).AsFloat(), node.At(1).AsFloat());
    sides = Vec4(pair, pair);
  } else {
    ReadField(node, sides, context);
  }
  value = {sides.x, sides.y, sides.z, sides.w};
}

void ReadField(const core::Node& node, Gradient& value, const FieldContext& context) {
  // Clears what an earlier read left, above all the angle, which may be absent.
  value = {};
  if (node.IsNull()) return;
  if (node.Size() != 2 && node.Size() != 3) node.Fail("expected two colours and perhaps an angle");
  ReadField(node.At(0), value.From, context);
  ReadField(node.At(1), value.To, context);
  if (node.Size() == 3) value.Angle = node.At(2).AsFloat();
}

void ReadField(const core::Node& node, CornerRadii& value, const FieldContext& context) {
  if (!node.IsText()) return ReadField(node, value.Radii, context);
  if (node.AsText() != "round") node.Fail("expected a radius, four of them or \"round\"");
  // Needs a later cap to the shape's size.
  value.Radii = Vec4(kInfinity);
}

}  // namespace tandemere::engine
