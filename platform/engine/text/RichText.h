#pragma once

#include <optional>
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

}  // namespace tandemere::engine
