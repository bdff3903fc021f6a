#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

class Font;
class Texture;

/// Where a glyph's picture is kept, and where it goes when it is drawn.
struct AtlasGlyph {
  /// Holds the pixels of a `GlyphPicture`.
  std::shared_ptr<Texture> Page;
  Rect Uv;
  /// In ems from the pen's position on the baseline.
  Rect Area;
};

/// Rasterises glyphs when they are first asked for and packs them into square textures.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  /// Users' names can bring ever more glyphs, so at this many pages the atlas starts afresh. An old page lives on for
  /// as long as a text still shows it.
  static constexpr int kMaxPages = 12;

  /// Empty for a glyph that has no picture, such as a space.
  std::optional<AtlasGlyph> Get(const Font& font, uint32_t index);

 private:
  /// The row of glyphs being filled on the newest page of one kind.
  struct Shelf {
    std::shared_ptr<Texture> Page;
    int X = 0;
    int Y = 0;
    int Height = 0;
  };

  std::optional<AtlasGlyph> Pack(const Font& font, uint32_t index);
  Shelf& MakeRoom(bool colored, int width, int height);

  std::map<std::pair<const Font*, uint32_t>, std::optional<AtlasGlyph>> glyphs_;
  Shelf field_shelf_;
  Shelf color_shelf_;
  int page_count_ = 0;
};

}  // namespace tandemere::engine
