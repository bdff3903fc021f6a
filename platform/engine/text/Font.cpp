#include "platform/engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <utf8proc.h>

#include <algorithm>

#include "platform/core/Errors.h"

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
  return character == kAsText || character == kAsEmoji ||
         utf8proc_category(static_cast<utf8proc_int32_t>(character)) == UTF8PROC_CATEGORY_CF;
}

bool Covers(const Font& font, std::u32string_view characters) {
  return std::ranges::all_of(characters, [&](char32_t c) { return font.Has(c) || IsInvisible(c); });
}

bool Render(const Font& font, uint32_t index) {
  const FT_Int32 flags = font.IsColored() ? FT_LOAD_COLOR : FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  const FT_GlyphSlot slot = font.Face()->glyph;
  if (FT_Load_Glyph(font.Face(), index, flags | FT_LOAD_RENDER) != 0) return false;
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
    FT_Select_Size(face_, 0);
  }
}

Font::~Font() { FT_Done_Face(face_); }

bool Font::Has(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

bool Font::IsColored() const { return !FT_IS_SCALABLE(face_); }

bool Font::IsBold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

float Font::PixelsPerEm() const { return face_->size->metrics.y_ppem; }

std::optional<GlyphPicture> Font::Rasterize(uint32_t index) const {
  if (!Render(*this, index)) return std::nullopt;
  const FT_GlyphSlotRec& slot = *face_->glyph;
  const Vec2 size(slot.bitmap.width, slot.bitmap.rows);
  const Vec2 corner(slot.bitmap_left, static_cast<float>(slot.bitmap_top) - size.y);
  return GlyphPicture{ToImage(slot.bitmap, IsColored()),
                      Rect::FromCorners(corner / PixelsPerEm(), (corner + size) / PixelsPerEm())};
}

void FontLibrary::LibraryCloser::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

FontLibrary::FontLibrary(std::string content_folder) : content_folder_(std::move(content_folder)) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw core::Error("Cannot start FreeType");
  library_.reset(library);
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
  return fonts_.try_emplace(key, library_.get(), content_folder_ + "/" + key).first->second;
}

const Font& FontLibrary::Choose(const Font& preferred, std::u32string_view grapheme) const {
  if (IsEmoji(grapheme)) return *emoji_;
  if (const Font* font = FindCovering(preferred, grapheme)) return *font;
  // A letter with a mark that no font has is still better than a box.
  if (const Font* font = FindCovering(preferred, grapheme.substr(0, 1))) return *font;
  return preferred;
}

bool FontLibrary::IsEmoji(std::u32string_view grapheme) const {
  if (grapheme.find(kAsText) != grapheme.npos) return false;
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

}  // namespace tandemere::engine
