/*
 * Converts between UTF-8, UTF-16 and UTF-32, and cuts, compares and parses strings. Code that
 * reads UTF-8 by code point goes through TakeCodePoint, and code that encodes it goes through
 * Append, so malformed input is dealt with in those two places. Nothing is kept between calls.
 * Graphemes, Trim and Split return views into the caller's buffer, which has to outlive them.
 */
#include "platform/core/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>

namespace tandemere::core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstAstral = 0x10000;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Takes the first code point off a text that isn't empty.
char32_t TakeCodePoint(std::string_view& text) {
  utf8proc_int32_t point = 0;
  // utf8proc_iterate answers a negative length for a malformed sequence. One byte is then dropped
  // and read as U+FFFD, so the calling loops move on each time: the bytes 61 FF 62 give a, U+FFFD,
  // b.
  const auto length = utf8proc_iterate(reinterpret_cast<const uint8_t*>(text.data()), std::ssize(text), &point);
  text.remove_prefix(length > 0 ? length : 1);
  return length > 0 ? static_cast<char32_t>(point) : kReplacement;
}

void Append(std::string& text, char32_t point) {
  // A lone surrogate has no UTF-8 form and becomes U+FFFD. What is left takes at most the four
  // bytes set aside.
  if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(point))) point = kReplacement;
  uint8_t bytes[4];
  text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(point), bytes));
}

template <class T, class... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
  T value{};
  // from_chars stops at the first character that doesn't fit, so it is the test of end that turns
  // "12x" down instead of reading 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, options...);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// from_chars takes no plus sign, so one is removed here. "+-5" keeps its plus and fails; otherwise
// it would read as -5.
std::string_view WithoutPlus(std::string_view text) {
  return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t point = TakeCodePoint(text);
    if (point < kFirstAstral) {
      units += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D and lower ten 0xDE00. The low
      // half needs no subtraction, as 0x10000 has no bits among the lower ten.
      units += static_cast<char16_t>(0xD800 + ((point - kFirstAstral) >> 10));
      units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
  return units;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string points;
  while (!text.empty()) points += TakeCodePoint(text);
  return points;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t point = text[i];
    if (IsHighSurrogate(point) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // The way back: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i uses up the
      // low half, which would otherwise come out again as U+FFFD.
      point = kFirstAstral + ((point & 0x3FF) << 10) + (text[++i] & 0x3FF);
    }
    Append(bytes, point);
  }
  return bytes;
}

std::string ToUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t point : text) Append(bytes, point);
  return bytes;
}

size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  while (!text.empty()) length += TakeCodePoint(text) < kFirstAstral ? 1 : 2;
  return length;
}

std::vector<std::string_view> Graphemes(std::string_view text) {
  std::vector<std::string_view> graphemes;
  utf8proc_int32_t state = 0;
  utf8proc_int32_t previous = 0;
  while (!text.empty()) {
    const char* start = text.data();
    const auto point = static_cast<utf8proc_int32_t>(TakeCodePoint(text));
    // The first code point has no predecessor to compare. The state carries what two neighbours
    // can't tell, such as that four regional indicators make two flags.
    if (graphemes.empty() || utf8proc_grapheme_break_stateful(previous, point, &state)) {
      graphemes.emplace_back(start, text.data());
    } else {
      // The pieces lie end to end in one buffer, so moving the last view's end is enough: e with
      // U+0301 grows from 1 byte to 3.
      graphemes.back() = {graphemes.back().data(), text.data()};
    }
    previous = point;
  }
  return graphemes;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
  return std::ranges::all_of(ToUtf32(text), [](char32_t point) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(point));
    // Tab to carriage return and U+0085 are control characters by category, so the separator
    // categories don't cover them.
    return (point >= U'\t' && point <= U'\r') || point == 0x85 || category == UTF8PROC_CATEGORY_ZS ||
           category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
  });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), Lower);
  return lower;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty from would be found at 0 for ever, so the text then comes back unchanged. Inserted
  // text isn't searched again: "aa" with a replaced by aa gives "aaaa".
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
    pieces.push_back(text.substr(0, at));
  }
  pieces.push_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text.append(i > 0 ? separator : "").append(pieces[i]);
  return text;
}

std::optional<int64_t> ParseInt(std::string_view text) { return ParseWhole<int64_t>(WithoutPlus(text)); }

std::optional<double> ParseNumber(std::string_view text) { return ParseWhole<double>(WithoutPlus(text)); }

std::string ToHex(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) text.append({kDigits[byte >> 4], kDigits[byte & 15]});
  return text;
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (; !text.empty(); text.remove_prefix(2)) {
    // Both characters must be digits, so "0x" fails. An empty text gives an empty vector rather
    // than nothing.
    const auto byte = ParseWhole<uint8_t>(text.substr(0, 2), 16);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

}  // namespace tandemere::core
