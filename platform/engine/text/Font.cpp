/*
 * Turns characters into glyph pictures with FreeType. FontLibrary opens the font files and chooses
 * a face for a grapheme; the Font then rasterises a glyph index into a colour bitmap or a distance
 * field, measured in ems. GlyphAtlas keeps such pictures on shared texture pages, while DrawEmoji
 * makes one standalone square image from them. Rasterising goes through the face's single glyph
 * slot, so a picture is copied out before that face loads its next glyph.
 */
#include "platform/engine/text/Font.h"

#include <ft2build.h>
#include <utf8proc.h>
#include <algorithm>

#include FT_FREETYPE_H
#include FT_MODULE_H
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/text/TextLayout.h"

namespace tandemere::engine {

namespace {

constexpr int kOutlinePixelsPerEm = 64;
constexpr char32_t kAsText = 0xFE0E;
constexpr char32_t kAsEmoji = 0xFE0F;
// Below this the emoji font holds only digits, arrows and signs such as ©, which are text unless asked otherwise.
constexpr char32_t kFirstPictograph = 0x2300;

constexpr std::string_view kDefaultFont = "fonts/Quicksand-Bold.ttf";
constexpr std::string_view kEmojiFont = "fonts/NotoColorEmoji.ttf";
constexpr std::string_view kFallbackFonts[] = {
    "fonts/NotoSans-Bold.ttf",
    "fonts/NotoSansArabic-Bold.ttf",
    "fonts/NotoSansHebrew-Bold.ttf",
    "fonts/NotoSansThai-Bold.ttf",
    "fonts/NotoSansDevanagari-Bold.ttf",
    "fonts/NotoSansSymbols-Bold.ttf",
    "fonts/NotoSansSymbols2-Regular.ttf",
    "fonts/DroidSansFallbackFull.ttf",
};

/// Joiners, direction marks and variation selectors steer shaping and need no glyph.
bool IsInvisible(char32_t character) {
  // The two selectors are named because Unicode files them under nonspacing marks, so the test for
  // format characters (Cf) would miss them.
  return character == kAsText || character == kAsEmoji ||
         utf8proc_category(static_cast<utf8proc_int32_t>(character)) == UTF8PROC_CATEGORY_CF;
}

bool Covers(const Font& font, std::u32string_view characters) {
  return std::ranges::all_of(characters, [&](char32_t c) { return font.Has(c) || IsInvisible(c); });
}

// Leaves the result in the face's glyph slot, where it lasts until the next load on that face.
// Outline glyphs are rendered twice: first to coverage, then from that to a distance field.
bool Render(const Font& font, uint32_t index) {
  const FT_Int32 flags = font.IsColored() ? FT_LOAD_COLOR : FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  const FT_GlyphSlot slot = font.Face()->glyph;
  if (FT_Load_Glyph(font.Face(), index, flags | FT_LOAD_RENDER) != 0) return false;
  // A space loads without error but has an empty bitmap, so it stops here, before the field step.
  if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) return false;
  if (font.IsColored()) return slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
  // A field made from the coverage bitmap is much faster than one from the outline, and overlapping contours suit it.
  return FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
}

/// FreeType's rows run from the top down, and its colours are blue first.
Image ToImage(const FT_Bitmap& bitmap, bool colored) {
  Image image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
              colored ? PixelFormat::Rgba : PixelFormat::Red);
  const std::span<uint8_t> bytes = image.Bytes();
  for (int row = 0; row < image.Height(); ++row) {
    // Image rows run from the bottom up: in a picture of 3 rows, row 0 reads source row 2. The
    // step is the pitch, not the row's width, since FreeType may pad its rows.
    const uint8_t* source = bitmap.buffer + (image.Height() - 1 - row) * bitmap.pitch;
    std::copy_n(source, image.RowBytes(), &bytes[row * image.RowBytes()]);
  }
  for (size_t i = 0; colored && i < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
  return image;
}

}  // namespace

Font::Font(FT_LibraryRec_* library, const std::string& file) {
  if (FT_New_Face(library, file.c_str(), 0, &face_) != 0) throw core::FileError("Cannot open the font " + file);
  if (FT_IS_SCALABLE(face_)) {
    FT_Set_Pixel_Sizes(face_, 0, kOutlinePixelsPerEm);
  } else {
    // Fixed bitmaps cannot be set to a chosen size, so the first strike is used and PixelsPerEm
    // reports its size.
    FT_Select_Size(face_, 0);
  }
}

// Has to run while FreeType is still open. FontLibrary declares its fonts after the library
// handle, so they are destroyed first.
Font::~Font() { FT_Done_Face(face_); }

bool Font::Has(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

bool Font::IsColored() const { return !FT_IS_SCALABLE(face_); }

bool Font::IsBold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

float Font::PixelsPerEm() const { return face_->size->metrics.y_ppem; }

std::optional<GlyphPicture> Font::Rasterize(uint32_t index) const {
  if (!Render(*this, index)) return std::nullopt;
  const FT_GlyphSlotRec& slot = *face_->glyph;
  const Vec2 size(slot.bitmap.width, slot.bitmap.rows);
  // bitmap_top is the height of the top edge above the baseline, so taking off the rows gives the
  // lower edge: top 50 with 60 rows puts it at -10 pixels, about -0.16 em at 64 pixels per em.
  const Vec2 corner(slot.bitmap_left, static_cast<float>(slot.bitmap_top) - size.y);
  return GlyphPicture{ToImage(slot.bitmap, IsColored()),
                      Rect::FromCorners(corner / PixelsPerEm(), (corner + size) / PixelsPerEm())};
}

void FontLibrary::LibraryCloser::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

FontLibrary::FontLibrary(std::string content_folder) : content_folder_(std::move(content_folder)) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw core::Error("Cannot start FreeType");
  library_.reset(library);
  // The reach in pixels: 12/64 em at 64 pixels per em is 12. It goes to the renderer that makes
  // fields from bitmaps, as Render does, and must be set before a glyph is rendered.
  const auto spread = static_cast<FT_Int>(kFieldReach * kOutlinePixelsPerEm);
  FT_Property_Set(library, "bsdf", "spread", &spread);

  default_ = &Get(kDefaultFont);
  emoji_ = &Get(kEmojiFont);
  for (std::string_view path : kFallbackFonts) fallbacks_.push_back(&Get(path));
  fallbacks_.push_back(emoji_);
}

FontLibrary::~FontLibrary() = default;

Font& FontLibrary::Get(std::string_view path) {
  const std::string key(path);
  // The file is opened on the first request only. Map nodes never move, so the returned reference
  // and the pointers in default_, emoji_ and the fallback lists stay valid as fonts are added.
  return fonts_.try_emplace(key, library_.get(), content_folder_ + "/" + key).first->second;
}

const Font& FontLibrary::Choose(const Font& preferred, std::u32string_view grapheme) const {
  // Comes first, since a text font may cover a pictograph too. The grapheme must not be empty,
  // because IsEmoji reads its first character.
  if (IsEmoji(grapheme)) return *emoji_;
  if (const Font* font = FindCovering(preferred, grapheme)) return *font;
  // A letter with a mark that no font has is still better than a box.
  if (const Font* font = FindCovering(preferred, grapheme.substr(0, 1))) return *font;
  return preferred;
}

bool FontLibrary::IsEmoji(std::u32string_view grapheme) const {
  if (grapheme.find(kAsText) != grapheme.npos) return false;
  // A plain 1 (U+0031) lies below the limit and stays text; with U+FE0F after it, as in a keycap,
  // it counts as a pictograph.
  const bool pictograph = grapheme.front() >= kFirstPictograph || grapheme.find(kAsEmoji) != grapheme.npos;
  return pictograph && emoji_->Has(grapheme.front());
}

const Font* FontLibrary::FindCovering(const Font& preferred, std::u32string_view characters) const {
  if (Covers(preferred, characters)) return &preferred;
  for (const auto* fonts : {&preferred.Fallbacks(), &fallbacks_}) {
    for (const Font* font : *fonts) {
      if (Covers(*font, characters)) return font;
    }
  }
  return nullptr;
}

namespace {

/// Colour pages are mipmapped, so their pictures stand further apart.
int Gap(bool colored) { return colored ? 8 : 1; }

}  // namespace

std::optional<AtlasGlyph> GlyphAtlas::Get(const Font& font, uint32_t index) {
  if (const auto known = glyphs_.find({&font, index}); known != glyphs_.end()) return known->second;
  // Done before packing, so the new glyph lands in the fresh atlas and its entry is not lost.
  if (page_count_ >= kMaxPages) *this = GlyphAtlas();
  return glyphs_[{&font, index}] = Pack(font, index);
}

std::optional<AtlasGlyph> GlyphAtlas::Pack(const Font& font, uint32_t index) {
  const std::optional<GlyphPicture> rasterized = font.Rasterize(index);
  if (!rasterized) return std::nullopt;
  const Image& picture = rasterized->Pixels;
  const int gap = Gap(font.IsColored());
  if (std::max(picture.Width(), picture.Height()) + gap > kPageSize) return std::nullopt;

  Shelf& shelf = MakeRoom(font.IsColored(), picture.Width() + gap, picture.Height() + gap);
  shelf.Page->Update(picture, shelf.X, shelf.Y);
  const Vec4 uv = Vec4(shelf.X, shelf.Y, picture.Width(), picture.Height()) / float{kPageSize};
  shelf.X += picture.Width() + gap;
  return AtlasGlyph{shelf.Page, {uv.x, uv.y, uv.z, uv.w}, rasterized->Area};
}

GlyphAtlas::Shelf& GlyphAtlas::MakeRoom(bool colored, int width, int height) {
  Shelf& shelf = colored ? color_shelf_ : field_shelf_;
  // The row is full, so the next one starts where its height ends, with X and Height back at 0.
  // From X 1000, Y 0 and Height 80, a glyph 90 wide moves to X 0, Y 80.
  if (shelf.X + width > kPageSize) shelf = {.Page = shelf.Page, .Y = shelf.Y + shelf.Height};
  if (!shelf.Page || shelf.Y + height > kPageSize) {
    const Image blank(kPageSize, kPageSize, colored ? PixelFormat::Rgba : PixelFormat::Red);
    shelf = {.Page = std::make_shared<Texture>(blank, Sampling{.Mipmaps = colored})};
    ++page_count_;
  }
  shelf.Height = std::max(shelf.Height, height);
  return shelf;
}

namespace {

constexpr int kBleed = 2;

/// The sum of the premultiplied pixels from `min` up to `max`.
Vec4 Sum(const Image& picture, glm::ivec2 min, glm::ivec2 max) {
  Vec4 sum(0);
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
      // Summing premultiplied colours weighs each neighbour by its alpha. The window is 5 by 5
      // pixels, as its upper bound is exclusive.
      Vec4 color = own.w > 0 ? own : Sum(picture, at - kBleed, at + kBleed + 1);
      if (color.w == 0) color = whole;
      // Dividing by alpha undoes the premultiplying: red 0.2 at alpha 0.5 becomes 0.4. A clear
      // pixel keeps its alpha of 0, so the borrowed colour does not show by itself.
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
  // A letter gives a one-channel field and two emoji give two pictures, so both are refused.
  // Glyphs without a picture, such as spaces, are not counted.
  if (pictures.size() != 1 || pictures[0].Format() != PixelFormat::Rgba) {
    throw core::ContentError(core::Format("\"{0}\" is not one emoji", emoji));
  }
  const Image& picture = pictures[0];
  const int side = std::max(picture.Width(), picture.Height());
  Image square(side, side);
  square.Paste(picture, (side - picture.Width()) / 2, (side - picture.Height()) / 2);
  return WithStraightAlpha(square);
}

}  // namespace tandemere::engine
