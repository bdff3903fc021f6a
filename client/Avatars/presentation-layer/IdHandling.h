#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandemere::client {

/// How a skin's GUID becomes the id that states carry.
struct IdHandling {
  /// The GUID's last four bytes as a little-endian number; nothing for a text that is not a GUID.
  static std::optional<int32_t> TryExtractInt(std::string_view guid);
};

}  // namespace tandemere::client
