/*
 * Finds right-to-left letters by their Unicode bidirectional class and swaps Western digits for
 * Arabic or Persian ones. The swap works on decoded code points and is skipped for text without an
 * Arabic letter. Characters are replaced in place and never reordered.
 */
#include "platform/engine/text/RightToLeft.h"

#include <utf8proc.h>

#include <algorithm>

#include "platform/core/Text.h"

namespace tandemere::engine {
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
  // Both digit blocks run from 0 to 9 in order, so 7 becomes U+06F7 or U+0667.
  return (options.Farsi ? kFarsiZero : kArabicZero) + (character - U'0');
}

}  // namespace

bool ContainsRightToLeft(std::string_view text) { return std::ranges::any_of(core::ToUtf32(text), IsRightToLeft); }

bool StartsRightToLeft(std::u32string_view text) {
  for (const char32_t character : text) {
    if (IsRightToLeft(character)) return true;
    // Digits and spaces decide nothing, so a Hebrew word after a number still counts.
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
    // Jumps to the closing bracket, which keeps digits such as the 50 in a size tag. A "<" that is
    // never closed is plain text.
    if (tag_end != characters.npos) i = tag_end;
    characters[i] = LocalForm(characters[i], options);
  }
  return core::ToUtf8(characters);
}

}  // namespace tandemere::engine
