/*
 * Turns the text of a single emoji into a square picture with straight alpha. The text is laid out
 * without wrapping, its glyphs are rasterized, and the one picture that results is centred and
 * then converted from premultiplied colour. Text that gives no picture, several, or one that isn't
 * RGBA throws a ContentError.
 */
#include "platform/engine/text/EmojiPicture.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextLayout.h"

namespace tandemere::engine {
namespace {

constexpr int kBleed = 2;

/// The sum of the premultiplied pixels from `min` up to `max`.
Vec4 Sum(const Image& picture, glm::ivec2 min, glm::ivec2 max) {
  Vec4 sum(0);
  // The range is clipped to the picture, so callers may pass a window that hangs over its edge.
  for (int y = std::max(min.y, 0); y < std::min(max.y, picture.Height()); ++y) {
    for (int x = std::max(min.x, 0); x < std::min(max.x, picture.Width()); ++x) {
      sum += Color::FromBytes(picture.GetPixel(x, y)).ToVec4();
    }
  }
  return sum;
}

/// Clear pixels take the colour of what is near them, or filtering would give the picture a dark rim.
Image WithStraightAlpha(const Image& picture) {
  Image straight(picture.Width(), picture.Height());
  const Vec4 whole = Sum(picture, {0, 0}, {picture.Width(), picture.Height()});
  for (glm::ivec2 at(0); at.y < picture.Height(); ++at.y) {
    for (at.x = 0; at.x < picture.Width(); ++at.x) {
      const Vec4 own = Sum(picture, at, at + 1);
      // A clear pixel sums the 5 by 5 window around it, two pixels each way.
      Vec4 color = own.w > 0 ? own : Sum(picture, at - kBleed, at + kBleed + 1);
      if (color.w == 0) color = whole;
      // Dividing by alpha undoes the premultiplying: red 0.25 at alpha 0.5 becomes 0.5. The
      // pixel's own alpha is kept, so borrowed colour stays invisible.
      straight.SetPixel(at.x, at.y, Color::FromVec4(color / color.w).WithAlpha(own.w).ToBytes());
    }
  }
  return straight;
}

}  // namespace

Image DrawEmoji(FontLibrary& fonts, std::string_view emoji) {
  const TextLayout layout(fonts, fonts.Default(), ParsePlainText(emoji));
  std::vector<Image> pictures;
  for (const PlacedGlyph& glyph : layout.Arrange({.Wrap = false}, {}).Glyphs) {
    std::optional<GlyphPicture> picture = glyph.Typeface->Rasterize(glyph.Index);
    if (picture) pictures.push_back(std::move(picture->Pixels));
  }
  if (pictures.size() != 1 || pictures[0].Format() != PixelFormat::Rgba) {
    throw core::ContentError(core::Format("\"{0}\" is not one emoji", emoji));
  }
  const Image& picture = pictures[0];
  const int side = std::max(picture.Width(), picture.Height());
  Image square(side, side);
  // A 20 by 10 picture goes 5 pixels down in a square of 20.
  square.Paste(picture, (side - picture.Width()) / 2, (side - picture.Height()) / 2);
  return WithStraightAlpha(square);
}

}  // namespace tandemere::engine
