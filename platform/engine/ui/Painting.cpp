/*
 * Reads the values that graphics are styled with, and turns a styled shape or text into quads for
 * a `QuadMesh`. Both painters add quads from back to front, so the order of their steps decides
 * what covers what. A shape is a stack of layers that all end in `AddQuad`, which gives the
 * vertices the numbers for cutting out the layer's outline. A text is gone over up to three times,
 * each pass with its own growth, blur and colour. Neither painter clears the mesh first.
 */
#include "platform/engine/ui/Painting.h"

#include "platform/engine/render/Image.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextLayout.h"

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
  // Half the area's extent along the direction, so both colours are reached at its outermost
  // corners whatever the angle. At angle 0 an area 100 high has a reach of 50: its top edge gives
  // `From`, its bottom edge `To`.
  const float reach = glm::dot(glm::abs(direction), area.Size()) / 2;
  return Lerp(From, To, InverseLerp(-reach, reach, glm::dot(point - area.Center(), direction)));
}

Vec2 ReadAlignment(const core::Node& node, const FieldContext& context) {
  if (node.IsText()) {
    const auto place = static_cast<int>(node.As<Align>());
    // Counts on `Align` listing its names in rows of three from the bottom left. `Left` is 3:
    // column 0, row 1, so (0, 0.5).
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
    // [8, 4] becomes 8 left, 4 bottom, 8 right, 4 top.
    sides = Vec4(pair, pair);
  } else {
    ReadField(node, sides, context);
  }
  value = {sides.x, sides.y, sides.z, sides.w};
}

void ReadField(const core::Node& node, Gradient& value, const FieldContext& context) {
  // Starts afresh, so null gives plain white and a missing angle does not keep an earlier one.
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
  // `ShapePainter::Paint` cuts infinity down to half the shorter side.
  value.Radii = Vec4(kInfinity);
}

namespace {

// Room around a shape for the outer half of its smoothed edge.
constexpr float kFringe = 3;
constexpr float kOutOfReach = 1e6f;
// Multiplies the body's colour. It is a little warm, since a plain grey makes bright colours muddy.
constexpr Color kSideShade{0.8f, 0.7f, 0.7f, 1};

Rect Grown(const Rect& rect, float by) { return Insets::All(-by).Shrink(rect); }

Rect Moved(const Rect& rect, Vec2 by) { return {rect.X + by.x, rect.Y + by.y, rect.Width, rect.Height}; }

/// The point that is to `to` as `point` is to `from`.
Vec2 Remap(Vec2 point, const Rect& from, const Rect& to) {
  return to.Min() + (point - from.Min()) / from.Size() * to.Size();
}

bool IsSweep(FillMode mode) { return mode == FillMode::Clockwise || mode == FillMode::Anticlockwise; }

/// One outline for the shader to cut out, with its paint.
struct Layer {
  Rect Area;
  Vec4 Radii{0};
  float Ring = 0;
  float Blur = 0;
  Color Tint = kWhite;
  engine::Gradient Gradient;
  /// For a layer behind the body: the way to the place where its own outline is covered. Nothing is drawn there, since
  /// it would show through once the shape fades.
  std::optional<Vec2> Covered;
};

class ShapePainter {
 public:
  ShapePainter(QuadMesh& mesh, const ShapeStyle& style, Color color, const Rect& area)
      : mesh_(mesh), style_(style), color_(color), amount_(Clamp01(style.FillAmount)), whole_(Fitted(area)) {}

  void Paint() {
    const Rect area = FilledPart();
    // The cap uses the filled part, not the whole: a round bar 40 high has radii of 20, but only
    // 15 while it is filled to a width of 30.
    const Layer body{
        .Area = area,
        .Radii = glm::min(style_.Corners.Radii / style_.CornerDivisor, std::min(area.Width, area.Height) / 2),
        .Ring = style_.Ring,
        .Blur = style_.Blur,
        .Tint = color_,
        .Gradient = style_.Gradient};
    // Written so that a size that is not a number is turned away too.
    if (amount_ == 0 || !(body.Area.Width > 0 && body.Area.Height > 0)) return;
    if (style_.Shadow.Tint.A > 0) AddPlain(ShadowOf(body));
    if (style_.Depth > 0) AddPlain(SideOf(body));
    style_.Sprite ? AddSprite(InsideBorder(body)) : AddPlain(InsideBorder(body));
    if (style_.Border.Width > 0) AddPlain(BorderOf(body));
  }

 private:
  Rect Fitted(const Rect& area) const {
    if (!style_.Sprite || !style_.KeepAspect) return area;
    const Vec2 pixels = style_.Sprite->PixelSize();
    // The smaller ratio wins: a sprite of 200 by 100 pixels in a square of 100 is scaled by 0.5
    // and centred as 100 by 50.
    const Vec2 half = pixels * std::min(area.Width / pixels.x, area.Height / pixels.y) * 0.5f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
  }

  /// A bar is filled by shortening its shape, which keeps its end round.
  Rect FilledPart() const {
    // At 0.25 a bar 200 wide misses 150 and keeps 50. Sweeps keep the whole area, and `Arc`
    // narrows them instead.
    const Vec2 missing = whole_.Size() * (1 - amount_);
    switch (style_.Fill) {
      case FillMode::FromLeft: return Insets{.Right = missing.x}.Shrink(whole_);
      case FillMode::FromRight: return Insets{.Left = missing.x}.Shrink(whole_);
      case FillMode::FromBottom: return Insets{.Top = missing.y}.Shrink(whole_);
      case FillMode::FromTop: return Insets{.Bottom = missing.y}.Shrink(whole_);
      default: return whole_;
    }
  }

  Color Faded(Color color) const { return color.WithAlpha(color.A * color_.A); }

  Layer ShadowOf(const Layer& body) const {
    const Shadow& shadow = style_.Shadow;
    // The negative inset lowers the bottom edge, so that the body and its side cast one shadow.
    const Rect with_side = Insets{.Bottom = -style_.Depth}.Shrink(body.Area);
    return {
        Moved(with_side, shadow.Offset), body.Radii, body.Ring, shadow.Blur, Faded(shadow.Tint), {}, -shadow.Offset};
  }

  Layer SideOf(const Layer& body) const {
    const Vec2 down(0, -style_.Depth);
    // One flat colour, taken from the gradient's end, which at angle 0 is the colour of the body's
    // lower edge.
    return {Moved(body.Area, down), body.Radii, body.Ring, 0, body.Tint * body.Gradient.To * kSideShade, {}, -down};
  }

  Layer BorderOf(const Layer& body) const {
    return {body.Area, body.Radii, style_.Border.Width, 0, Faded(style_.Border.Tint)};
  }

  /// The body ends under a solid border, or its colour would seep through their shared edge.
  Layer InsideBorder(Layer body) const {
    if (style_.Border.Tint.A < 1) return body;
    // The body stops at the middle of the line. Radii shrink by the same amount to keep the
    // outlines parallel: under a border of 6, a radius of 20 becomes 17.
    const float inset = style_.Border.Width / 2;
    body.Area = Grown(body.Area, -inset);
    body.Radii = glm::max(body.Radii - inset, 0.0f);
    return body;
  }

  static Rect Reach(const Layer& layer) {
    const float longest = std::max(layer.Area.Width, layer.Area.Height);
    // A blur of 24 on a shape 100 long needs 12 + 3 on each side. Tiny shapes get a smaller
    // fringe: 2 when the longest side is 8.
    return Grown(layer.Area, layer.Blur / 2 + std::min(kFringe, longest / 4));
  }

  /// Without a texture, the shader reads the texture coordinates as the way to what is covered.
  void AddPlain(const Layer& layer) {
    // Only a solid body hides what is behind it. Through a ring's hole or a sprite's clear pixels
    // the layer has to show, so it is then drawn whole, with the covered place moved far away.
    const bool hollowed = layer.Covered && layer.Ring == 0 && !style_.Sprite;
    const Vec2 covered = hollowed ? *layer.Covered : Vec2(kOutOfReach);
    AddQuad(layer, Reach(layer), nullptr, Rect::FromCorners(covered, covered));
  }

  void AddSprite(const Layer& layer) {
    const Sprite& sprite = *style_.Sprite;
    if (sprite.Border != Vec4(0)) return AddSlices(layer);
    // With square corners the quad stays on the area, so it samples nothing beyond the sprite's
    // region. Otherwise it grows, and `Remap` extends the coordinates in step to keep the picture
    // in place.
    const Rect quad = layer.Radii == Vec4(0) ? layer.Area : Reach(layer);
    const Rect uv =
        Rect::FromCorners(Remap(quad.Min(), whole_, sprite.Region), Remap(quad.Max(), whole_, sprite.Region));
    AddQuad(layer, quad, sprite.Texture, uv);
  }

  void AddSlices(const Layer& layer) {
    const Sprite& sprite = *style_.Sprite;
    const Vec2 low(sprite.Border.x, sprite.Border.y);
    const Vec2 high(sprite.Border.z, sprite.Border.w);
    // Corners that would overlap shrink until they meet.
    const Vec2 scale = glm::min(Vec2(1 / style_.CornerDivisor), layer.Area.Size() / glm::max(low + high, 1.0f));
    const auto cuts = [&](const Rect& rect, Vec2 per_pixel) {
      return std::array{rect.Min(), rect.Min() + low * per_pixel, rect.Max() - high * per_pixel, rect.Max()};
    };
    const auto places = cuts(layer.Area, scale);
    const auto uvs = cuts(sprite.Region, sprite.Region.Size() / sprite.PixelSize());
    // Row by row from the bottom left: cell 5 is column 2 of row 1, the right edge's middle.
    for (size_t cell = 0; cell < 9; ++cell) {
      const auto part = [x = cell % 3, y = cell / 3](const std::array<Vec2, 4>& at) {
        return Rect::FromCorners({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y});
      };
      AddQuad(layer, part(places), sprite.Texture, part(uvs));
    }
  }

  /// The middle of the sweep and half its angle, in radians.
  Vec2 Arc() const {
    if (!IsSweep(style_.Fill)) return {0, kPi};
    const float half = amount_ * kPi;
    // A quarter clockwise from the top has its middle at 45 degrees and reaches 45 to either side;
    // anticlockwise the middle is at -45.
    return {style_.FillStart * kDegreesToRadians + (style_.Fill == FillMode::Clockwise ? half : -half), half};
  }

  // `area` is the quad, while the outline comes from `layer.Area`, so nine slices are cut by one
  // common shape. The gradient spans `whole_`, so a bar's colours stay put as it fills.
  void AddQuad(const Layer& layer, const Rect& area, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    const Vec2 half = layer.Area.Size() * 0.5f;
    const Vec4 radii = glm::min(layer.Radii, std::min(half.x, half.y));
    const std::array<Vec2, 4> corners = CornersOf(area);
    const std::array<Vec2, 4> uvs = CornersOf(uv);
    QuadMesh::Quad quad;
    for (size_t i = 0; i < quad.size(); ++i) {
      quad[i] = {.Position = Vec3(corners[i], 0),
                 .Uv = uvs[i],
                 .Color = (layer.Tint * layer.Gradient.At(corners[i], whole_)).ToBytes(),
                 .Extra = {Vec4(corners[i] - layer.Area.Center(), half), radii, Vec4(layer.Ring, layer.Blur, Arc())}};
    }
    mesh_.Add(QuadKind::Shape, texture, quad);
  }

  // `style_` must stay declared before `whole_`: members are set in this order, and `Fitted` reads
  // the style.
  QuadMesh& mesh_;
  const ShapeStyle& style_;
  const Color color_;
  const float amount_;
  /// The shape's area when it is full.
  const Rect whole_;
};

}  // namespace

void PaintShape(QuadMesh& mesh, const ShapeStyle& style, Color color, const Rect& area) {
  ShapePainter(mesh, style, color, area).Paint();
}

namespace {

// The field is 0.5 at a glyph's edge and changes by this much over one em.
constexpr float kFieldPerEm = 0.5f / FontLibrary::kFieldReach;
// Close to where the field ends, the edge has no room left to be smooth.
constexpr float kLowestEdge = 0.1f;
constexpr float kBoldGrowth = 0.018f;
constexpr float kItalicSlant = 0.2f;

/// One pass over a text's glyphs. Lengths are in the text's units.
struct Pass {
  Color Tint;
  Vec2 Offset{0};
  float Growth = 0;
  float Blur = 0;
  /// The pass that shows the glyphs themselves, with the colours of their markup and the emoji.
  bool IsFace = false;
  engine::Gradient Gradient;
};

// Emoji take only the alpha. A colour from markup replaces both tint and gradient, but still fades
// with the text.
Color ColorOf(const PlacedGlyph& glyph, const Pass& pass, Vec2 point, const Rect& text_area) {
  if (glyph.Typeface->IsColored()) return kWhite.WithAlpha(pass.Tint.A);
  if (pass.IsFace && glyph.Style.Tint) return *glyph.Style.Tint * kWhite.WithAlpha(pass.Tint.A);
  return pass.Tint * pass.Gradient.At(point, text_area);
}

/// What the shader needs to find a glyph's edge; see UiText.glsl.
Vec4 EdgeOf(const PlacedGlyph& glyph, const Pass& pass) {
  // Lengths become ems here, since glyphs of one text can differ in size. Growing a letter means
  // lowering the threshold at which its edge is found.
  const float growth = pass.Growth / glyph.Size + (glyph.Style.Bold ? kBoldGrowth : 0);
  return {std::max(0.5f - growth * kFieldPerEm, kLowestEdge), pass.Blur / glyph.Size * kFieldPerEm,
          kFieldPerEm * GlyphAtlas::kPageSize / glyph.Typeface->PixelsPerEm(), glyph.Typeface->IsColored()};
}

void PaintPass(QuadMesh& mesh, const ArrangedText& text, const Pass& pass, GlyphAtlas& atlas) {
  for (const PlacedGlyph& glyph : text.Glyphs) {
    // Emoji cast no shadow and get no outline.
    if (glyph.Typeface->IsColored() && !pass.IsFace) continue;
    const std::optional<AtlasGlyph> picture = atlas.Get(*glyph.Typeface, glyph.Index);
    if (!picture) continue;

    const std::array<Vec2, 4> corners = CornersOf(picture->Area);
    const std::array<Vec2, 4> uvs = CornersOf(picture->Uv);
    QuadMesh::Quad quad;
    for (size_t i = 0; i < quad.size(); ++i) {
      const Vec2 slant(glyph.Style.Italic ? corners[i].y * kItalicSlant : 0, 0);
      const Vec2 point = glyph.Origin + (corners[i] + slant) * glyph.Size;
      // The gradient is read at the point before the pass's offset is added.
      quad[i] = {.Position = Vec3(point + pass.Offset, 0),
                 .Uv = uvs[i],
                 .Color = ColorOf(glyph, pass, point, text.Area).ToBytes(),
                 .Extra = {EdgeOf(glyph, pass)}};
    }
    mesh.Add(QuadKind::Glyph, picture->Page, quad);
  }
}

}  // namespace

void PaintText(QuadMesh& mesh, const ArrangedText& text, const TextPaint& paint, Color color, GlyphAtlas& atlas) {
  const Color fade = kWhite.WithAlpha(color.A);
  const Shadow& shadow = paint.Shadow;
  const float growth = paint.Bold ? kBoldGrowth * text.Size : 0;
  // The shadow and the outline start from the thickened letter: at size 50, bold adds 0.9, so an
  // outline of 2 grows the glyphs by 2.9. The face then covers all but the outer 2.
  const float outer = growth + paint.Outline.Width;
  if (shadow.Tint.A > 0) PaintPass(mesh, text, {shadow.Tint * fade, shadow.Offset, outer, shadow.Blur}, atlas);
  if (outer > growth) PaintPass(mesh, text, {.Tint = paint.Outline.Tint * fade, .Growth = outer}, atlas);
  PaintPass(mesh, text, {.Tint = color, .Growth = growth, .IsFace = true, .Gradient = paint.Gradient}, atlas);
}

}  // namespace tandemere::engine
