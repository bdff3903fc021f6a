/*
 * Shapes one line with Raqm and converts the result to ems. Each character brings its own font,
 * and a glyph refers back to its character by index, which is how it finds that font again. The
 * shaper lives for one call, so the glyphs are copied out before it is destroyed.
 */
#include "platform/engine/text/Shaper.h"

#include <raqm.h>

#include <memory>

#include "platform/core/Errors.h"
#include "platform/engine/text/Font.h"

namespace tandemere::engine {
namespace {

constexpr float kUnitsPerPixel = 64;

ShapedGlyph ToEms(const raqm_glyph_t& glyph, const Font& font) {
  // At 64 pixels per em, an advance of 2048 units is 2048 / 4096 = 0.5 em.
  const float units_per_em = kUnitsPerPixel * font.PixelsPerEm();
  return {.Typeface = &font,
          .Index = glyph.index,
          .Character = glyph.cluster,
          .Advance = static_cast<float>(glyph.x_advance) / units_per_em,
          .Offset = Vec2(glyph.x_offset, glyph.y_offset) / units_per_em};
}

}  // namespace

std::vector<ShapedGlyph> ShapeLine(std::u32string_view text, std::span<const Font* const> fonts, bool right_to_left) {
  if (text.empty()) return {};
  const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), &raqm_destroy);
  const std::vector<uint32_t> characters(text.begin(), text.end());
  raqm_set_text(shaper.get(), characters.data(), characters.size());
  raqm_set_par_direction(shaper.get(), right_to_left ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  // Hinting is off here as it is when outlines are rasterised, so advances fit the pictures.
  raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING | FT_LOAD_COLOR);
  // Reads one font for each character, so `fonts` must be at least as long as the text.
  for (size_t i = 0; i < text.size(); ++i) raqm_set_freetype_face_range(shaper.get(), fonts[i]->Face(), i, 1);
  if (!raqm_layout(shaper.get())) throw core::Error("Cannot shape a line of text");

  size_t count = 0;
  const raqm_glyph_t* glyphs = raqm_get_glyphs(shaper.get(), &count);
  std::vector<ShapedGlyph> shaped;
  shaped.reserve(count);
  for (const raqm_glyph_t& glyph : std::span(glyphs, count)) shaped.push_back(ToEms(glyph, *fonts[glyph.cluster]));
  return shaped;
}

}  // namespace tandemere::engine
