#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/render/Batch.h"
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

/// Which of the UI's shaders draws a quad.
enum class QuadKind : uint8_t { Shape, Glyph };

/// The corners of a rectangle in a quad's order: bottom left, top left, top right, bottom right.
inline std::array<Vec2, 4> CornersOf(const Rect& rect) {
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
}

/// The picture of one graphic in its own space, kept from frame to frame until the graphic changes.
class QuadMesh {
 public:
  using Quad = std::array<BatchVertex, 4>;

  /// Quads that follow each other and are drawn the same way.
  struct Run {
    QuadKind Kind = QuadKind::Shape;
    std::shared_ptr<engine::Texture> Texture;
    /// Four for each quad, in the order that `BatchList::AddQuads` takes, so that a run is copied in one go.
    std::vector<BatchVertex> Corners;
  };

  void Add(QuadKind kind, const std::shared_ptr<Texture>& texture, const Quad& quad) {
    if (runs_.empty() || runs_.back().Kind != kind || runs_.back().Texture != texture) runs_.push_back({kind, texture});
    runs_.back().Corners.insert(runs_.back().Corners.end(), quad.begin(), quad.end());
  }
  void Clear() { runs_.clear(); }
  std::span<const Run> Runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
};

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

class GlyphAtlas;
struct ArrangedText;

/// The look of a text, apart from its colour.
struct TextPaint {
  /// Thickens the letters, as `<b>` does.
  bool Bold = false;
  engine::Gradient Gradient;
  /// At most about a seventh of the font size.
  Stroke Outline;
  engine::Shadow Shadow;
};

/// Adds the quads of a text: all of its shadow, then all of its outline, then its glyphs. The colour is the letters';
/// its alpha also fades the rest, and is all that emoji take of it.
void PaintText(QuadMesh& mesh, const ArrangedText& text, const TextPaint& paint, Color color, GlyphAtlas& atlas);

}  // namespace tandemere::engine
