/*
 * Turns UTF-8 text, with or without markup, into glyphs placed in a box. Parsing gives UTF-32
 * characters with a style for each; the layout's constructor then picks fonts and, with those,
 * shapes each paragraph once to learn its advances. Measuring and arranging break lines from these
 * stored advances, which are in ems, so trying another size needs no new shaping. Finished lines
 * are shaped again to get their glyphs. Characters, styles, fonts and measurements share one
 * index, so characters may be replaced after parsing but not inserted or removed.
 */
#include "platform/engine/text/TextLayout.h"

#include <raqm.h>
#include <utf8proc.h>
#include <algorithm>
#include <memory>
#include <span>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/engine/text/Font.h"

namespace tandemere::engine {

namespace {

// Counts both angle brackets. The longest colour tag, with eight digits, takes 17 characters. The
// limit also keeps a stray "<" from searching the whole text for its end.
constexpr size_t kLongestTag = 24;

/// The tags that are open at a point of the text.
class OpenTags {
 public:
  /// Takes what stands between "<" and ">". Answers false, changing nothing, when it is no tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") return Open(bold_, true);
    if (tag == "i") return Open(italic_, true);
    if (tag.starts_with("color=")) return Open(colors_, Color::Parse(tag.substr(6)));
    if (tag.starts_with("size=")) return Open(scales_, ParsePercentage(tag.substr(5)));
    if (tag == "/b") return Close(bold_);
    if (tag == "/i") return Close(italic_);
    if (tag == "/color") return Close(colors_);
    if (tag == "/size") return Close(scales_);
    return false;
  }

  CharacterStyle Style() const {
    // The innermost open tag wins and scales do not multiply: 50% inside 200% gives 0.5, and
    // closing it brings back 2.
    return {.Tint = colors_.empty() ? std::nullopt : std::optional(colors_.back()),
            .Scale = scales_.empty() ? 1 : scales_.back(),
            .Bold = !bold_.empty(),
            .Italic = !italic_.empty()};
  }

 private:
  static std::optional<float> ParsePercentage(std::string_view text) {
    if (!text.ends_with('%')) return std::nullopt;
    const std::optional<int64_t> percent = core::ParseInt(text.substr(0, text.size() - 1));
    // The range keeps the scale between 0.01 and 10, so a character's size cannot become zero or
    // negative.
    if (!percent || *percent < 1 || *percent > 1000) return std::nullopt;
    return static_cast<float>(*percent) / 100;
  }

  // The type comes from the stack alone, so a plain true or an empty optional converts to it. An
  // empty value means that the tag's argument was malformed.
  template <class T>
  static bool Open(std::vector<T>& stack, std::type_identity_t<std::optional<T>> value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  template <class T>
  static bool Close(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  // One stack for each kind lets tags overlap: closing bold in "<b><i>x</b>y" leaves y italic.
  std::vector<bool> bold_;
  std::vector<bool> italic_;
  std::vector<Color> colors_;
  std::vector<float> scales_;
};

}  // namespace

StyledText ParsePlainText(std::string_view text) {
  StyledText plain{.Characters = core::ToUtf32(text)};
  plain.Styles.resize(plain.Characters.size());
  return plain;
}

StyledText ParseRichText(std::string_view text) {
  const std::u32string characters = core::ToUtf32(text);
  StyledText styled;
  OpenTags tags;
  for (std::u32string_view rest = characters; !rest.empty(); rest.remove_prefix(1)) {
    if (rest.starts_with(U"<<")) {
      // Drops the first of the two, and the second is then added as an ordinary character. "<<b>"
      // thus shows as "<b>" and opens nothing.
      rest.remove_prefix(1);
    } else if (rest.front() == U'<') {
      const size_t end = rest.substr(0, kLongestTag).find(U'>');
      if (end != rest.npos && tags.Apply(core::ToUtf8(rest.substr(1, end - 1)))) {
        // Stops on the ">", which the loop's own step removes. For "<b>" the end is 2, and nothing
        // is added to the text.
        rest.remove_prefix(end);
        continue;
      }
    }
    styled.Characters += rest.front();
    styled.Styles.push_back(tags.Style());
  }
  return styled;
}

namespace {

constexpr char32_t kArabicZero = 0x0660;
constexpr char32_t kFarsiZero = 0x06F0;

int BidiClass(char32_t character) {
  return utf8proc_get_property(static_cast<utf8proc_int32_t>(character))->bidi_class;
}

bool IsArabicLetter(char32_t character) { return BidiClass(character) == UTF8PROC_BIDI_CLASS_AL; }

bool IsRightToLeft(char32_t character) {
  return IsArabicLetter(character) || BidiClass(character) == UTF8PROC_BIDI_CLASS_R;
}

/// Letters stay as they were written: swapping yeh for its Persian form would respell Arabic names, and the reverse
/// Persian ones.
char32_t LocalForm(char32_t character, RightToLeftOptions options) {
  if (options.PreserveNumbers || character < U'0' || character > U'9') return character;
  // Digits are consecutive in both scripts, so "3" becomes U+06F3 for Farsi and U+0663 otherwise.
  return (options.Farsi ? kFarsiZero : kArabicZero) + (character - U'0');
}

}  // namespace

bool ContainsRightToLeft(std::string_view text) { return std::ranges::any_of(core::ToUtf32(text), IsRightToLeft); }

// Digits, spaces and punctuation do not decide: "12 abc" is settled by its "a". A text without any
// deciding letter counts as left to right.
bool StartsRightToLeft(std::u32string_view text) {
  for (const char32_t character : text) {
    if (IsRightToLeft(character)) return true;
    if (BidiClass(character) == UTF8PROC_BIDI_CLASS_L) return false;
  }
  return false;
}

std::string PrepareRightToLeft(std::string_view text, RightToLeftOptions options) {
  std::u32string characters = core::ToUtf32(text);
  // Hebrew is written with Western digits.
  if (std::ranges::none_of(characters, IsArabicLetter)) return std::string(text);
  for (size_t i = 0; i < characters.size(); ++i) {
    const size_t tag_end = options.FixTags && characters[i] == U'<' ? characters.find(U'>', i) : characters.npos;
    // Jumps to the closing bracket, so the digits in "<size=150%>" stay readable for the markup
    // parser. Without a closing bracket the "<" is plain text and the digits after it are
    // converted.
    if (tag_end != characters.npos) i = tag_end;
    characters[i] = LocalForm(characters[i], options);
  }
  return core::ToUtf8(characters);
}

namespace {

// FreeType gives positions in 26.6 fixed point, that is in 64ths of a pixel.
constexpr float kUnitsPerPixel = 64;

// An advance of 1024 units at 32 pixels per em is 1024 / (64 * 32) = 0.5 em. The cluster is an
// index into the shaped characters, not yet into the whole text.
ShapedGlyph ToEms(const raqm_glyph_t& glyph, const Font& font) {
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
  // Hinting would round advances to the face's own pixel size, while these lengths must hold at
  // any size.
  raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING | FT_LOAD_COLOR);
  // The faces are set character by character, so the text has to be set before them.
  for (size_t i = 0; i < text.size(); ++i) raqm_set_freetype_face_range(shaper.get(), fonts[i]->Face(), i, 1);
  if (!raqm_layout(shaper.get())) throw core::Error("Cannot shape a line of text");

  size_t count = 0;
  // The array belongs to the shaper, so its glyphs are copied before the shaper is destroyed.
  const raqm_glyph_t* glyphs = raqm_get_glyphs(shaper.get(), &count);
  std::vector<ShapedGlyph> shaped;
  shaped.reserve(count);
  for (const raqm_glyph_t& glyph : std::span(glyphs, count)) shaped.push_back(ToEms(glyph, *fonts[glyph.cluster]));
  return shaped;
}

namespace {

// Every font shares one line box, in ems, so that a fallback never shifts a line. Capitals and emoji sit in its middle.
constexpr float kAscent = 0.975f;
constexpr float kLineHeight = 1.25f;
// Keeps a text that is given exactly its measured size from wrapping over a rounding error.
constexpr float kSlack = 1e-3f;
constexpr std::u32string_view kEllipsis = U"…";
// An estimate in ems that reserves room while truncating; the real advance is known only once the
// line is shaped.
constexpr float kEllipsisWidth = 0.8f;
// Each step halves the search range: from 12 to 32, eight steps leave 20 / 256, about 0.08.
constexpr int kAutoSizeSteps = 8;

// A no-break space is not among them, so it does not allow a break by itself.
bool IsSpace(char32_t character) { return character == U' ' || character == U'\u3000'; }

/// Ideographs and emoji are written without spaces, and a line may end at any of them.
bool IsWide(char32_t character) { return utf8proc_charwidth(static_cast<utf8proc_int32_t>(character)) == 2; }

// Such marks stay with the character before them, so an ideographic full stop or closing bracket
// does not start a line after an ideograph.
bool IsClosingMark(char32_t character) {
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
  return category == UTF8PROC_CATEGORY_PO || category == UTF8PROC_CATEGORY_PE;
}

}  // namespace

// The text is declared before the members that are initialized from it, so its size and contents
// are already in place for them.
TextLayout::TextLayout(const FontLibrary& fonts, const Font& font, StyledText text, bool right_to_left)
    : text_(std::move(text)), characters_(text_.Characters.size()), ellipsis_font_(&fonts.Choose(font, kEllipsis)) {
  std::u32string& characters = text_.Characters;
  // Tabs and other control characters become spaces one for one, which keeps the styles aligned.
  std::ranges::replace_if(
      characters, [](char32_t c) { return c < U' ' && c != U'\n'; }, U' ');
  // Measuring reads the chosen fonts and the grapheme starts matter to line breaking, so this
  // comes before the paragraphs.
  ChooseFonts(fonts, font);
  for (size_t begin = 0; begin < characters.size();) {
    const size_t end = std::min(characters.find(U'\n', begin), characters.size());
    const auto paragraph = std::u32string_view(characters).substr(begin, end - begin);
    MeasureParagraph(begin, end, right_to_left || StartsRightToLeft(paragraph));
    // Steps over the newline, which is not shaped and keeps an advance of 0.
    begin = end + 1;
  }
}

void TextLayout::ChooseFonts(const FontLibrary& fonts, const Font& font) {
  const std::u32string_view text = text_.Characters;
  // Carries context between pairs, as flags and joined emoji need, so the pairs must be asked
  // about once each and in order.
  utf8proc_int32_t state = 0;
  const auto breaks_before = [&](size_t i) {
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(text[i - 1]),
                                            static_cast<utf8proc_int32_t>(text[i]), &state);
  };
  for (size_t begin = 0, end = 1; end <= text.size(); ++end) {
    if (end < text.size() && !breaks_before(end)) continue;
    characters_[begin].StartsGrapheme = true;
    // The font is chosen for a whole grapheme, so a letter and its combining marks are not split
    // between fonts.
    const Font& chosen = fonts.Choose(font, text.substr(begin, end - begin));
    // Fills just the new entries, from begin to end, because the list already holds one font for
    // everything before them.
    fonts_.resize(end, &chosen);
    // Some fallbacks come in one light weight only, and would look faint beside the rest.
    for (; begin < end; ++begin) text_.Styles[begin].Bold |= font.IsBold() && !chosen.IsBold();
  }
}

void TextLayout::MeasureParagraph(size_t begin, size_t end, bool right_to_left) {
  for (size_t i = begin; i < end; ++i) characters_[i].InRightToLeftParagraph = right_to_left;
  const auto paragraph = std::u32string_view(text_.Characters).substr(begin, end - begin);
  for (const ShapedGlyph& glyph : ShapeLine(paragraph, std::span(fonts_).subspan(begin), right_to_left)) {
    const size_t index = begin + glyph.Character;
    // Several glyphs may stand for one character, so their advances add up. In a ligature of "fi"
    // the "f" gets the whole width and the "i" keeps 0.
    characters_[index].Advance += glyph.Advance * text_.Styles[index].Scale;
  }
}

// Needs an index of at least 1. A run of spaces stays with the line before it, and the break comes
// after its last space.
bool TextLayout::CanBreakBefore(size_t index) const {
  const char32_t previous = text_.Characters[index - 1];
  const char32_t next = text_.Characters[index];
  if (!characters_[index].StartsGrapheme || IsSpace(next)) return false;
  if (IsSpace(previous) || previous == U'-') return true;
  return (IsWide(previous) || IsWide(next)) && !IsClosingMark(next);
}

TextLayout::Line TextLayout::MakeLine(size_t begin, size_t end) const {
  while (end > begin && IsSpace(text_.Characters[end - 1])) --end;
  // An empty line keeps a scale of 1, so blank lines have height. Otherwise the largest character
  // decides, even when all are smaller than normal.
  Line line{.Begin = begin, .End = end, .Scale = begin < end ? 0.0f : 1.0f};
  for (size_t i = begin; i < end; ++i) {
    line.Width += characters_[i].Advance;
    line.Scale = std::max(line.Scale, text_.Styles[i].Scale);
  }
  return line;
}

// Takes the width in ems. At width 5 with 1 em a character, "aaa bbb" overflows at the second "b":
// the line ends before the first "b", loses its space, and the next starts with 2 ems used. A
// final newline adds no empty line after it.
std::vector<TextLayout::Line> TextLayout::BreakLines(float width) const {
  const std::u32string& text = text_.Characters;
  std::vector<Line> lines;
  size_t begin = 0;
  size_t word_start = 0;
  float used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') {
      lines.push_back(MakeLine(begin, i));
      begin = i + 1;
      used = 0;
      continue;
    }
    if (i > begin && CanBreakBefore(i)) word_start = i;
    used += characters_[i].Advance;
    // The first character stays even when it is too wide, so every line makes progress. Spaces may
    // hang over the edge, since MakeLine trims them, and a grapheme is not cut apart.
    if (used <= width + kSlack || i == begin || IsSpace(text[i]) || !characters_[i].StartsGrapheme) continue;

    // A break position at or before the line's start is left from an earlier line, so this line
    // offers none and the word itself must be cut.
    const bool splits_word = word_start <= begin;
    const size_t end = splits_word ? i : word_start;
    lines.push_back(MakeLine(begin, end));
    lines.back().SplitsWord = splits_word;
    begin = end;
    used = MakeLine(begin, i + 1).Width;
  }
  if (begin < text.size()) lines.push_back(MakeLine(begin, text.size()));
  return lines;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const TextFormat& format, float size, float width) const {
  // Without wrapping the width is infinite, and lines end only at newlines.
  return BreakLines(format.Wrap ? width / size : kUnbounded);
}

Vec2 TextLayout::Extent(const std::vector<Line>& lines, float line_spacing) {
  Vec2 extent(0);
  for (const Line& line : lines) {
    extent.x = std::max(extent.x, line.Width);
    // Spacing applies between lines and not below the last: two lines at spacing 1.2 take 1.5 +
    // 1.25 = 2.75 ems.
    extent.y += line.Scale * kLineHeight * (&line == &lines.back() ? 1 : line_spacing);
  }
  return extent;
}

Vec2 TextLayout::Measure(const TextFormat& format, float width) const {
  return Extent(BreakLines(format, format.Size, width), format.LineSpacing) * format.Size;
}

bool TextLayout::Fits(const TextFormat& format, float size, Vec2 box) const {
  const std::vector<Line> lines = BreakLines(format, size, box.x);
  const Vec2 extent = Extent(lines, format.LineSpacing) - kSlack;
  // A text that splits a word does not fit, so auto-sizing shrinks it further before accepting a
  // cut.
  return extent.x * size <= box.x && extent.y * size <= box.y && std::ranges::none_of(lines, &Line::SplitsWord);
}

float TextLayout::FittingSize(const TextFormat& format, Vec2 box) const {
  if (!format.AutoSize || Fits(format, format.Size, box)) return format.Size;
  // The search keeps too_large at a size that failed. The lower bound starts untested, so the
  // minimum is returned even if the text overflows there.
  float fitting = std::min(format.MinSize, format.Size);
  float too_large = format.Size;
  for (int step = 0; step < kAutoSizeSteps; ++step) {
    const float size = (fitting + too_large) / 2;
    (Fits(format, size, box) ? fitting : too_large) = size;
  }
  return fitting;
}

// The box is in ems here. At least one line stays, however low the box is.
void TextLayout::Truncate(std::vector<Line>& lines, float line_spacing, Vec2 box) const {
  while (lines.size() > 1 && Extent(lines, line_spacing).y > box.y + kSlack) {
    lines.pop_back();
    // The last line shows as much of the rest of its paragraph as it can hold.
    const size_t begin = lines.back().Begin;
    lines.back() = MakeLine(begin, std::min(text_.Characters.find(U'\n', begin), characters_.size()));
    lines.back().Truncated = true;
  }
  for (Line& line : lines) {
    if (!line.Truncated && line.Width <= box.x + kSlack) continue;
    size_t end = line.End;
    // Takes whole graphemes off the end until the ellipsis has room. With 0.5 em characters, a
    // line of 10 ems in a box of 9 loses four: 8 + 0.8 fits. In a very narrow box only the
    // ellipsis remains.
    for (float width = line.Width; end > line.Begin && width + kEllipsisWidth * line.Scale > box.x;) {
      do width -= characters_[--end].Advance;
      while (end > line.Begin && !characters_[end].StartsGrapheme);
    }
    // Measured anew because spaces before the cut are trimmed and the largest scale may have gone.
    line = MakeLine(line.Begin, end);
    line.Width += kEllipsisWidth * line.Scale;
    line.Truncated = true;
  }
}

void TextLayout::PlaceLine(const Line& line, Vec2 pen, float size, std::vector<PlacedGlyph>& glyphs) const {
  std::u32string text = text_.Characters.substr(line.Begin, line.End - line.Begin);
  const auto line_fonts = std::span(fonts_).subspan(line.Begin, text.size());
  std::vector<const Font*> fonts(line_fonts.begin(), line_fonts.end());
  if (line.Truncated) {
    // Added in logical order, so in a right-to-left paragraph shaping puts it at the left end.
    text += kEllipsis;
    fonts.push_back(ellipsis_font_);
  }
  // Each line is shaped again on its own, since both joining and ordering stop at its ends.
  for (const ShapedGlyph& glyph : ShapeLine(text, fonts, characters_[line.Begin].InRightToLeftParagraph)) {
    // The ellipsis lies one past the line's characters and takes the style of the first one cut
    // off, or of the last character when the text ends here.
    const size_t index = std::min(line.Begin + glyph.Character, characters_.size() - 1);
    const CharacterStyle& style = text_.Styles[index];
    const float glyph_size = size * style.Scale;
    glyphs.push_back({.Typeface = glyph.Typeface,
                      .Index = glyph.Index,
                      .Character = static_cast<uint32_t>(index),
                      .Origin = pen + glyph.Offset * glyph_size,
                      .Size = glyph_size,
                      .Style = style});
    pen.x += glyph.Advance * glyph_size;
  }
}

ArrangedText TextLayout::Arrange(const TextFormat& format, const Rect& box) const {
  ArrangedText arranged;
  const float size = arranged.Size = FittingSize(format, box.Size());
  std::vector<Line> lines = BreakLines(format, size, box.Width);
  if (format.Ellipsis) Truncate(lines, format.LineSpacing, box.Size() / size);
  arranged.LineCount = static_cast<int>(lines.size());

  const Vec2 extent = Extent(lines, format.LineSpacing) * size;
  // Leftover space is shared out by the alignment. It is negative for a text larger than the box,
  // so a centred one overflows equally on both sides.
  const Vec2 corner = box.Min() + (box.Size() - extent) * format.Alignment;
  arranged.Area = Rect{corner.x, corner.y, extent.x, extent.y};
  // The y axis points up, so lines are placed from the top edge downwards. At size 32 and scale 1,
  // the baseline lies 31.2 below the line's top.
  float top = corner.y + extent.y;
  for (const Line& line : lines) {
    // Aligns each line within the block: centred, a line of 40 in a block of 60 starts 10 in.
    const float left = corner.x + (extent.x - line.Width * size) * format.Alignment.x;
    PlaceLine(line, {left, top - kAscent * line.Scale * size}, size, arranged.Glyphs);
    top -= kLineHeight * format.LineSpacing * line.Scale * size;
  }
  return arranged;
}

}  // namespace tandemere::engine
