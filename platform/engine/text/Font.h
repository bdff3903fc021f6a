#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Image.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace tandemere::engine {

/// The picture of one glyph.
struct GlyphPicture {
  /// For a coloured font, premultiplied RGBA. Otherwise a one-channel distance field: 0.5 on the glyph's edge, rising
  /// inwards by 0.5 for every `FontLibrary::kFieldReach` ems.
  Image Pixels;
  /// In ems from the pen's position on the baseline.
  Rect Area;
};

/// One font file, owned by the `FontLibrary`.
class Font {
 public:
  /// Throws when the file is not a font.
  Font(FT_LibraryRec_* library, const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Has(char32_t character) const;
  /// True for a font of colour pictures (emoji) rather than outlines.
  bool IsColored() const;
  bool IsBold() const;
  /// The size at which the face shapes and rasterises; dividing its pixels by this gives ems.
  float PixelsPerEm() const;
  /// Nothing for a glyph that has no picture, such as a space.
  std::optional<GlyphPicture> Rasterize(uint32_t index) const;
  FT_FaceRec_* Face() const { return face_; }

  /// Appends a font to try for the characters that this one lacks, ahead of the library's own fallbacks.
  void AddFallback(const Font& font) { fallbacks_.push_back(&font); }
  const std::vector<const Font*>& Fallbacks() const { return fallbacks_; }

 private:
  FT_FaceRec_* face_ = nullptr;
  std::vector<const Font*> fallbacks_;
};

/// Opens the content folder's fonts and finds one for any character. Fonts live as long as the library.
class FontLibrary {
 public:
  /// Distance fields reach this many ems beyond a glyph's edge, which limits the width of outlines.
  static constexpr float kFieldReach = 12.0f / 64;

  explicit FontLibrary(std::string content_folder);
  ~FontLibrary();

  /// The font at a content path such as "fonts/Quicksand-Medium.ttf".
  Font& Get(std::string_view path);
  Font& Default() { return *default_; }

  /// The font that draws one user-perceived character: the emoji font for a pictograph, otherwise the first of
  /// `preferred`, its fallbacks and the library's that has all of it.
  const Font& Choose(const Font& preferred, std::u32string_view grapheme) const;

 private:
  struct LibraryCloser {
    void operator()(FT_LibraryRec_* library) const;
  };

  bool IsEmoji(std::u32string_view grapheme) const;
  const Font* FindCovering(const Font& preferred, std::u32string_view characters) const;

  std::string content_folder_;
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
  std::map<std::string, Font, std::less<>> fonts_;
  Font* default_ = nullptr;
  const Font* emoji_ = nullptr;
  std::vector<const Font*> fallbacks_;
};

}  // namespace tandemere::engine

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

namespace tandemere::engine {

class FontLibrary;

/// One emoji as a square picture. Throws ContentError when the text is anything else.
Image DrawEmoji(FontLibrary& fonts, std::string_view emoji);

}  // namespace tandemere::engine
