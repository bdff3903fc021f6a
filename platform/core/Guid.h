#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tandemere::core {

/// A 128-bit identifier. The default value is all zeros.
struct Guid {
  /// In the order in which the text shows them.
  std::array<uint8_t, 16> Bytes{};

  /// A new random (version 4) identifier. Usable from any thread.
  static Guid New();
  /// Reads 32 hexadecimal digits, bare or hyphenated 8-4-4-4-12.
  static std::optional<Guid> TryParse(std::string_view text);

  /// 36 characters, lower case, hyphenated.
  std::string ToString() const;
  bool IsEmpty() const { return *this == Guid(); }
  /// The four 32-bit words folded together.
  int32_t Hash() const;

  auto operator<=>(const Guid&) const = default;
};

}  // namespace tandemere::core

template <>
struct std::hash<tandemere::core::Guid> {
  size_t operator()(const tandemere::core::Guid& guid) const { return static_cast<uint32_t>(guid.Hash()); }
};
