#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tandemere::lockstep {

/// The wide intermediate of fixed-point products.
__extension__ using Int128 = __int128;

/// The simulation's number: a signed 64-bit value with 16 fractional bits, computed alike on every device.
/// Overflow wraps and division by zero gives zero; nothing traps. Integers convert implicitly, floating point never.
struct FP {
  static constexpr int kFractionBits = 16;
  static constexpr int64_t kRawOne = int64_t{1} << kFractionBits;

  int64_t Raw = 0;

  constexpr FP() = default;
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) constexpr FP(Integer whole)
      : Raw(static_cast<int64_t>(static_cast<uint64_t>(whole) << kFractionBits)) {}

  static constexpr FP FromRaw(int64_t raw) {
    FP value;
    value.Raw = raw;
    return value;
  }
  static constexpr FP MinValue() { return FromRaw(INT64_MIN); }
  static constexpr FP MaxValue() { return FromRaw(INT64_MAX); }

  /// Reads a decimal such as "-1.25" or "3e-2" exactly, then truncates it towards zero ("0.1" is raw 6553).
  /// Gives nothing for any other text and for a value out of range.
  static constexpr std::optional<FP> Parse(std::string_view text);
  /// The shortest decimal that `Parse` turns back into this value.
  std::string ToString() const;

  friend constexpr auto operator<=>(FP, FP) = default;

  friend constexpr FP operator+(FP a, FP b) { return Wrap(Int128{a.Raw} + b.Raw); }
  friend constexpr FP operator-(FP a, FP b) { return Wrap(Int128{a.Raw} - b.Raw); }
  friend constexpr FP operator-(FP a) { return Wrap(-Int128{a.Raw}); }
  /// Rounds towards negative infinity.
  friend constexpr FP operator*(FP a, FP b) { return FromProduct(WideProduct(a, b)); }
  /// Rounds towards zero.
  friend constexpr FP operator/(FP a, FP b) {
    if (b.Raw == 0) return {};
    // A 128-bit division is a library call, and nearly every dividend is small enough to do without it.
    constexpr int64_t kNarrow = INT64_MAX >> kFractionBits;
    if (a.Raw > -kNarrow && a.Raw < kNarrow) return FromRaw(a.Raw * kRawOne / b.Raw);
    return Wrap(Int128{a.Raw} * kRawOne / b.Raw);
  }

  constexpr FP& operator+=(FP other) { return *this = *this + other; }
  constexpr FP& operator-=(FP other) { return *this = *this - other; }
  constexpr FP& operator*=(FP other) { return *this = *this * other; }
  constexpr FP& operator/=(FP other) { return *this = *this / other; }

  /// A product that keeps all 32 fractional bits. It is unsigned so that sums of products wrap.
  __extension__ using Product = unsigned __int128;
  static constexpr Product WideProduct(FP a, FP b) { return static_cast<Product>(Int128{a.Raw} * b.Raw); }
  /// Drops the extra bits of a sum of products, rounding towards negative infinity.
  static constexpr FP FromProduct(Product product) { return FromRaw(static_cast<int64_t>(product >> kFractionBits)); }

 private:
  static constexpr FP Wrap(Int128 raw) { return FromRaw(static_cast<int64_t>(raw)); }
};

std::ostream& operator<<(std::ostream& stream, FP value);

namespace detail {

/// Cuts a decimal's pieces off the front of a text.
struct DecimalReader {
  std::string_view Rest;

  constexpr bool Take(char character) {
    if (!Rest.starts_with(character)) return false;
    Rest.remove_prefix(1);
    return true;
  }
  /// True for a minus sign.
  constexpr bool TakeSign() { return !Take('+') && Take('-'); }
  constexpr std::string_view TakeDigits() {
    size_t count = 0;
    while (count < Rest.size() && Rest[count] >= '0' && Rest[count] <= '9') ++count;
    const std::string_view digits = Rest.substr(0, count);
    Rest.remove_prefix(count);
    return digits;
  }
  /// Zero when there is no exponent; nothing when it is malformed or absurdly large.
  constexpr std::optional<int64_t> TakeExponent() {
    if (!Take('e') && !Take('E')) return 0;
    const bool negative = TakeSign();
    const std::string_view digits = TakeDigits();
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int64_t exponent = 0;
    for (const char digit : digits) exponent = exponent * 10 + (digit - '0');
    return negative ? -exponent : exponent;
  }
};

}  // namespace detail

constexpr std::optional<FP> FP::Parse(std::string_view text) {
  detail::DecimalReader reader{text};
  const bool negative = reader.TakeSign();
  const std::string_view before = reader.TakeDigits();
  const std::string_view after = reader.Take('.') ? reader.TakeDigits() : std::string_view();
  const std::optional<int64_t> exponent = reader.TakeExponent();
  const int64_t count = std::ssize(before) + std::ssize(after);
  if (count == 0 || !exponent || !reader.Rest.empty()) return std::nullopt;

  const auto digit_at = [&](int64_t place) -> int64_t {
    if (place < 0 || place >= count) return 0;
    const auto index = static_cast<size_t>(place);
    return (index < before.size() ? before[index] : after[index - before.size()]) - '0';
  };
  const int64_t point = std::ssize(before) + *exponent;
  int64_t whole = 0;
  for (int64_t place = 0; place < point; ++place) {
    whole = whole * 10 + digit_at(place);
    if (whole > (INT64_MAX >> kFractionBits)) return std::nullopt;
  }
  // Working from the last digit, each truncating division loses only what the final truncation would lose anyway.
  int64_t fraction = 0;
  for (int64_t place = count - 1; place >= point; --place) fraction = (digit_at(place) * kRawOne + fraction) / 10;

  const FP magnitude = FromRaw(whole * kRawOne + fraction);
  return negative ? -magnitude : magnitude;
}

inline namespace literals {

/// `0.25_fp`: the value that `FP::Parse` gives for the same digits, worked out by the compiler.
consteval FP operator""_fp(const char* digits) { return FP::Parse(digits).value(); }

}  // namespace literals
}  // namespace tandemere::lockstep

/// Scalar functions of FP. Angles are in radians. Roots and trigonometry are within one raw unit of the true value.
namespace tandemere::lockstep::FPMath {

inline constexpr FP kPi = FP::FromRaw(205887);
inline constexpr FP kTwoPi = FP::FromRaw(411774);
inline constexpr FP kDegreesToRadians = FP::FromRaw(1143);
inline constexpr FP kRadiansToDegrees = FP::FromRaw(3754936);

constexpr FP Abs(FP value) { return value < 0 ? -value : value; }
/// -1, 0 or 1.
constexpr FP Sign(FP value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
constexpr FP Min(FP a, FP b) { return b < a ? b : a; }
constexpr FP Max(FP a, FP b) { return a < b ? b : a; }
/// `min` wins when the limits cross.
constexpr FP Clamp(FP value, FP min, FP max) { return Max(min, Min(value, max)); }
constexpr FP Clamp01(FP value) { return Clamp(value, 0, 1); }
/// `t` is clamped to [0, 1].
constexpr FP Lerp(FP from, FP to, FP t) { return from + (to - from) * Clamp01(t); }

constexpr int32_t FloorToInt(FP value) { return static_cast<int32_t>(value.Raw >> FP::kFractionBits); }
constexpr int32_t CeilToInt(FP value) { return FloorToInt(value + FP::FromRaw(FP::kRawOne - 1)); }
/// Halves round up.
constexpr int32_t RoundToInt(FP value) { return FloorToInt(value + 0.5_fp); }

/// Rounded down; 0 for a negative value.
FP Sqrt(FP value);
FP Sin(FP radians);
FP Cos(FP radians);

}  // namespace tandemere::lockstep::FPMath
