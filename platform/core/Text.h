#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 in memory. Malformed input reads as U+FFFD, and nothing here depends on the locale.
namespace tandemere::core {

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
/// The number of UTF-16 units, which is what the simulation's capacities count.
size_t Utf16Length(std::string_view text);

/// Splits text into the characters that a reader sees: an emoji sequence or a letter with its marks stays whole.
std::vector<std::string_view> Graphemes(std::string_view text);

/// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);
/// Whether the text is empty or only Unicode white space.
bool IsBlank(std::string_view text);
/// Compares ignoring the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// These give nothing unless the whole text is one value that fits.
std::optional<int64_t> ParseInt(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

std::string ToHex(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> FromHex(std::string_view text);

}  // namespace tandemere::core
