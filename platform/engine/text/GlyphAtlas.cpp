/*
 * Rasterises a glyph once and remembers where it was put, so later requests are only a map lookup.
 * Fields and colour pictures fill separate pages row by row, as each kind has its own shelf. The
 * page count covers both kinds and decides when everything is dropped.
 */
#include "platform/engine/text/GlyphAtlas.h"

#include <algorithm>

#include "platform/engine/render/Texture.h"
#include "platform/engine/text/Font.h"

namespace tandemere::engine {
namespace {

/// Colour pages are mipmapped, so their pictures stand further apart.
int Gap(bool colored) { return colored ? 8 : 1; }

}  // namespace

std::optional<AtlasGlyph> GlyphAtlas::Get(const Font& font, uint32_t index) {
  // Empty answers are remembered too, so a space is not rasterised again.
  if (const auto known = glyphs_.find({&font, index}); known != glyphs_.end()) return known->second;
  if (page_count_ >= kMaxPages) *this = GlyphAtlas();
  return glyphs_[{&font, index}] = Pack(font, index);
}

std::optional<AtlasGlyph> GlyphAtlas::Pack(const Font& font, uint32_t index) {
  const std::optional<GlyphPicture> rasterized = font.Rasterize(index);
  if (!rasterized) return std::nullopt;
  const Image& picture = rasterized->Pixels;
  const int gap = Gap(font.IsColored());
  // Leaves at most 1023 pixels a side for a field and 1016 for a colour picture.
  if (std::max(picture.Width(), picture.Height()) + gap > kPageSize) return std::nullopt;

  Shelf& shelf = MakeRoom(font.IsColored(), picture.Width() + gap, picture.Height() + gap);
  shelf.Page->Update(picture, shelf.X, shelf.Y);
  const Vec4 uv = Vec4(shelf.X, shelf.Y, picture.Width(), picture.Height()) / float{kPageSize};
  shelf.X += picture.Width() + gap;
  return AtlasGlyph{shelf.Page, {uv.x, uv.y, uv.z, uv.w}, rasterized->Area};
}

GlyphAtlas::Shelf& GlyphAtlas::MakeRoom(bool colored, int width, int height) {
  Shelf& shelf = colored ? color_shelf_ : field_shelf_;
  if (shelf.X + width > kPageSize) shelf = {.Page = shelf.Page, .Y = shelf.Y + shelf.Height};
  if (!shelf.Page || shelf.Y + height > kPageSize) {
    const Image blank(kPageSize, kPageSize, colored ? PixelFormat::Rgba : PixelFormat::Red);
    shelf = {.Page = std::make_shared<Texture>(blank, Sampling{.Mipmaps = colored})};
    ++page_count_;
  }
  // The tallest picture so far sets where the next row will start.
  shelf.Height = std::max(shelf.Height, height);
  return shelf;
}

}  // namespace tandemere::engine
