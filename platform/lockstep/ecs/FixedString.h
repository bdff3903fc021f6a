#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Text.h"

namespace tandemere::lockstep {

class BitStream;

namespace detail {
/// Stores as much of `text` as fits and returns the byte count; with `refuseExcess` it throws instead of cutting.
uint16_t StoreFixedText(std::string_view text, std::span<char16_t> units, bool refuseExcess);
int32_t HashFixedText(std::u16string_view units);
void SerializeFixedText(BitStream& stream, uint16_t& byteCount, std::span<char16_t> units);
}  // namespace detail

/// A text kept inline in `N` bytes: a 16-bit byte count and room for (N - 2) / 2 UTF-16 code units.
template <size_t N>
class FixedString {
 public:
  static constexpr size_t kCapacity = (N - 2) / 2;

  constexpr FixedString() = default;
  /// From UTF-8. Throws `ArgumentError` when the text doesn't fit: nothing is ever cut here.
  explicit FixedString(std::string_view text) { byte_count_ = detail::StoreFixedText(text, units_, true); }

  static bool Fits(std::string_view text) { return core::Utf16Length(text) <= kCapacity; }
  /// The leading code units of `text` that fit.
  static FixedString Trimmed(std::string_view text) {
    FixedString result;
    result.byte_count_ = detail::StoreFixedText(text, result.units_, false);
    return result;
  }

  bool IsEmpty() const { return byte_count_ == 0; }
  uint16_t ByteCount() const { return byte_count_; }
  std::u16string_view Units() const { return {units_.data(), byte_count_ / size_t{2}}; }
  /// As UTF-8.
  std::string ToString() const { return core::ToUtf8(Units()); }
  int32_t GetHashCode() const { return detail::HashFixedText(Units()); }
  bool operator==(const FixedString& other) const { return Units() == other.Units(); }
  /// The byte count, then that many bytes. An odd or excessive count fails the read.
  void Serialize(BitStream& stream) { detail::SerializeFixedText(stream, byte_count_, units_); }

 private:
  uint16_t byte_count_ = 0;
  std::array<char16_t, kCapacity> units_{};
};

}  // namespace tandemere::lockstep
