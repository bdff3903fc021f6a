#pragma once

#include <string>
#include <string_view>

namespace tandemere::client::TextUtils {

inline constexpr std::string_view ELLIPSIS = "...";

/// Shortens a name to `max_length` characters as a reader counts them, plus an ellipsis. A name that fits only loses
/// its outer white space.
std::string TrimText(std::string_view text_to_trim, int max_length);

/// Whether the text has a character outside the basic multilingual plane, as most emoji are.
bool ContainsEmoji(std::string_view text);

}  // namespace tandemere::client::TextUtils
