#include "platform/engine/ui/TextPainter.h"

#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextLayout.h"

namespace tandemere::engine {
namespace {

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

Color ColorOf(const PlacedGlyph& glyph, const Pass& pass, Vec2 point, const Rect& text_area) {
  if (glyph.Typeface->IsColored()) return kWhite.WithAlpha(pass.Tint.A);
  if (pass.IsFace && glyph.Style.Tint) return *glyph.Style.Tint * kWhite.WithAlpha(pass.Tint.A);
  return pass.Tint * pass.Gradient.At(point, text_area);
}

/// What the shader needs to find a glyph's edge; see UiText.glsl.
Vec4 EdgeOf(const PlacedGlyph& glyph, const Pass& pass) {
  const float growth = pass.Growth / glyph.Size + (glyph.Style.Bold ? kBoldGrowth : 0);
  return {std::max(0.5f - growth * kFieldPerEm, kLowestEdge), pass.Blur / glyph.Size * kFieldPerEm,
          kFieldPerEm * GlyphAtlas::kPageSize / glyph.Typeface->PixelsPerEm(), glyph.Typeface->IsColored()};
}

void PaintPass(QuadMesh& mesh, const ArrangedText& text, const Pass& pass, GlyphAtlas& atlas) {
  for (const PlacedGlyph& glyph : text.Glyphs) {
    if (glyph.Typeface->IsColored() && !pass.IsFace) continue;
    const std::optional<AtlasGlyph> picture = atlas.Get(*glyph.Typeface, glyph.Index);
    if (!picture) continue;

    const std::array<Vec2, 4> corners = CornersOf(picture->Area);
    const std::array<Vec2, 4> uvs = CornersOf(picture->Uv);
    QuadMesh::Quad quad;
    for (size_t i = 0; i < quad.size(); ++i) {
      const Vec2 slant(glyph.Style.Italic ? corners[i].y * kItalicSlant : 0, 0);
      const Vec2 point = glyph.Origin + (corners[i] + slant) * glyph.Size;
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
  const float outer = growth + paint.Outline.Width;
  if (shadow.Tint.A > 0) PaintPass(mesh, text, {shadow.Tint * fade, shadow.Offset, outer, shadow.Blur}, atlas);
  if (outer > growth) PaintPass(mesh, text, {.Tint = paint.Outline.Tint * fade, .Growth = outer}, atlas);
  PaintPass(mesh, text, {.Tint = color, .Growth = growth, .IsFace = true, .Gradient = paint.Gradient}, atlas);
}

}  // namespace tandemere::engine
