#pragma once

#include <string>
#include <string_view>

namespace tandemere::engine {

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

}  // namespace tandemere::engine
