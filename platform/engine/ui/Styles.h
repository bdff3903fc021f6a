#pragma once

#include <cstdint>

#include "platform/engine/scene/Fields.h"

// The small values that UI components are authored with. Lengths are in canvas units.
namespace tandemere::engine {

/// One of nine places in a rectangle.
enum class Align : uint8_t { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
TD_ENUM_NAMES(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight)

/// Distances from a rectangle's edges, inwards. Authored as one number, [x, y] or [left, bottom, right, top].
struct Insets {
  float Left = 0;
  float Bottom = 0;
  float Right = 0;
  float Top = 0;

  static Insets All(float distance) { return {distance, distance, distance, distance}; }

  Vec2 Total() const { return {Left + Right, Bottom + Top}; }
  Rect Shrink(const Rect& rect) const {
    return {rect.X + Left, rect.Y + Bottom, rect.Width - Total().x, rect.Height - Total().y};
  }
};

/// A line along an edge: inside a shape, or around a text. Authored as {"width": 6, "color": "#fff"}.
struct Stroke {
  float Width = 0;
  Color Tint = kWhite;

  static void Describe(Fields<Stroke>& fields);
};

/// A soft copy behind a shape or a text. Authored as {"color": "#0004", "offset": [0, -8], "blur": 24}.
struct Shadow {
  Color Tint = kClear;
  Vec2 Offset{0};
  /// The width of the soft edge.
  float Blur = 0;

  static void Describe(Fields<Shadow>& fields);
};

/// Two colours that multiply a graphic's own. Authored as [from, to], top to bottom, or as [from, to, angle].
struct Gradient {
  Color From = kWhite;
  Color To = kWhite;
  /// The way from the first colour to the second, in degrees anticlockwise from straight down.
  float Angle = 0;

  /// The colour at a point of `area`.
  Color At(Vec2 point, const Rect& area) const;
};

/// The radii of the top left, top right, bottom right and bottom left corner. Authored as one number, as four, or as
/// "round", which makes a circle or a pill.
struct CornerRadii {
  Vec4 Radii{0};
};

/// A point from (0, 0) at the bottom left to (1, 1) at the top right, authored as the name of an `Align` or as [x, y].
Vec2 ReadAlignment(const core::Node& node, const FieldContext& context);
void ReadField(const core::Node& node, Insets& value, const FieldContext& context);
void ReadField(const core::Node& node, Gradient& value, const FieldContext& context);
void ReadField(const core::Node& node, CornerRadii& value, const FieldContext& context);

}  // namespace tandemere::engine
