/*
 * Trims names for display and detects emoji. Lengths are counted in graphemes, while the emoji
 * test looks at UTF-16 units.
 */
#include "client/Shell/Utility/TextUtils.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace tandemere::client::TextUtils {
namespace {

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

std::string Concatenated(std::span<const std::string_view> characters) {
  // Copies everything from the first view's start to the last one's end, so the views must be
  // neighbours in one buffer.
  return characters.empty() ? std::string() : std::string(characters.front().begin(), characters.back().end());
}

}  // namespace

std::string TrimText(std::string_view text_to_trim, int max_length) {
  const std::vector<std::string_view> characters = core::Graphemes(text_to_trim);
  if (std::ssize(characters) <= max_length) {
    const auto first = std::ranges::find_if_not(characters, core::IsBlank);
    const auto last = std::find_if_not(characters.rbegin(), characters.rend(), core::IsBlank).base();
    // In a text of blanks only, `first` is the end and `last` the beginning, which gives an empty
    // string.
    return first < last ? Concatenated({first, last}) : std::string();
  }
  if (max_length < 1) throw core::OutOfRangeError("A text can't be trimmed to less than one character.");
  const size_t kept = max_length - (IsSurrogate(core::ToUtf16(text_to_trim).at(max_length - 1)) ? 1 : 0);
  return Concatenated(std::span(characters).first(kept)).append(ELLIPSIS);
}

// U+1F600 becomes D83D DE00 and counts, while U+2764, a heart, is a single ordinary unit and
// doesn't.
bool ContainsEmoji(std::string_view text) { return std::ranges::any_of(core::ToUtf16(text), IsSurrogate); }

}  // namespace tandemere::client::TextUtils
