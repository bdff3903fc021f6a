#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

/// What markup says about one character.
struct CharacterStyle {
  /// Replaces the text's own colour.
  std::optional<Color> Tint;
  /// Multiplies the font size.
  float Scale = 1;
  bool Bold = false;
  bool Italic = false;
};

/// Characters with one style each.
struct StyledText {
  std::u32string Characters;
  std::vector<CharacterStyle> Styles;
};

/// Takes every character as it stands. Bytes that are not UTF-8 become U+FFFD.
StyledText ParsePlainText(std::string_view text);

/// Reads `<b>`, `<i>`, `<color=#rrggbb[aa]>`, `<size=150%>` and their closing tags. `<<` is one `<`, and whatever is
/// not such a tag is shown as it stands.
StyledText ParseRichText(std::string_view text);

/// True when the text holds a letter of a right-to-left script, such as Arabic or Hebrew.
bool ContainsRightToLeft(std::string_view text);

/// True when the first letter that has a direction is written right to left.
bool StartsRightToLeft(std::u32string_view text);

struct RightToLeftOptions {
  /// Persian forms of the digits, instead of the Arabic ones.
  bool Farsi = true;
  /// Leaves markup tags untouched.
  bool FixTags = true;
  /// Keeps Western digits.
  bool PreserveNumbers = false;
};

/// Gives a text the local forms of its digits. The result stays in logical order: text layout joins and
/// reorders it, so it must not be reversed as well.
std::string PrepareRightToLeft(std::string_view text, RightToLeftOptions options);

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

class Font;
class FontLibrary;

/// How a text is fitted into a box. Sizes are in the box's units.
struct TextFormat {
  /// The height of an em; with `AutoSize`, the largest one tried.
  float Size = 32;
  /// Shrinks the text, down to `MinSize`, until it fits the box.
  bool AutoSize = false;
  float MinSize = 12;
  bool Wrap = true;
  /// Ends what still does not fit with "…" instead of letting it overflow.
  bool Ellipsis = false;
  /// Where the lines sit in the box, from (0, 0) at the bottom left to (1, 1) at the top right.
  Vec2 Alignment{0.5f};
  float LineSpacing = 1;
};

/// One glyph at its place in the box.
struct PlacedGlyph {
  const Font* Typeface = nullptr;
  uint32_t Index = 0;
  /// The index of the first character that the glyph stands for.
  uint32_t Character = 0;
  /// The pen's position on the baseline.
  Vec2 Origin{0};
  float Size = 0;
  CharacterStyle Style;
};

/// A text fitted into a box.
struct ArrangedText {
  /// Line by line, each from left to right.
  std::vector<PlacedGlyph> Glyphs;
  /// The area that the lines take up; it has no size for an empty text.
  Rect Area;
  /// The font size after auto-sizing.
  float Size = 0;
  int LineCount = 0;
};

/// A text with its fonts chosen and its characters measured, ready to be broken into lines at any size.
class TextLayout {
 public:
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

  /// Without `right_to_left`, each paragraph takes the direction of its first letter.
  TextLayout(const FontLibrary& fonts, const Font& font, StyledText text, bool right_to_left = false);

  /// The width and height that the text needs at the format's full size when it wraps at `width`.
  Vec2 Measure(const TextFormat& format, float width = kUnbounded) const;
  ArrangedText Arrange(const TextFormat& format, const Rect& box) const;

 private:
  struct Character {
    /// In ems, with the style's scale applied; 0 for all but the first character of a ligature.
    float Advance = 0;
    bool StartsGrapheme = false;
    bool InRightToLeftParagraph = false;
  };
  /// A range of characters without its trailing spaces. Lengths are in ems.
  struct Line {
    size_t Begin = 0;
    size_t End = 0;
    float Width = 0;
    float Scale = 1;
    bool SplitsWord = false;
    bool Truncated = false;
  };

  void ChooseFonts(const FontLibrary& fonts, const Font& font);
  void MeasureParagraph(size_t begin, size_t end, bool right_to_left);
  bool CanBreakBefore(size_t index) const;
  Line MakeLine(size_t begin, size_t end) const;
  std::vector<Line> BreakLines(float width) const;
  std::vector<Line> BreakLines(const TextFormat& format, float size, float width) const;
  static Vec2 Extent(const std::vector<Line>& lines, float line_spacing);
  bool Fits(const TextFormat& format, float size, Vec2 box) const;
  float FittingSize(const TextFormat& format, Vec2 box) const;
  void Truncate(std::vector<Line>& lines, float line_spacing, Vec2 box) const;
  void PlaceLine(const Line& line, Vec2 pen, float size, std::vector<PlacedGlyph>& glyphs) const;

  StyledText text_;
  std::vector<const Font*> fonts_;
  std::vector<Character> characters_;
  const Font* ellipsis_font_;
};

}  // namespace tandemere::engine
