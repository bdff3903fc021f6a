#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

class Font;

/// One glyph of a shaped line. Lengths are in ems.
struct ShapedGlyph {
  const Font* Typeface = nullptr;
  uint32_t Index = 0;
  /// The index of the first character that the glyph stands for.
  uint32_t Character = 0;
  float Advance = 0;
  Vec2 Offset{0};
};

/// Joins letters, forms ligatures and orders one line of logically ordered text. `fonts` holds one font for each
/// character. The glyphs come out from left to right, whatever the direction.
std::vector<ShapedGlyph> ShapeLine(std::u32string_view text, std::span<const Font* const> fonts, bool right_to_left);

}  // namespace tandemere::engine
