#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Guid.h"

namespace tandemere::client {

/// How a skin's GUID becomes the id that states carry.
struct IdHandling {
  /// The GUID's last four bytes as a little-endian number; nothing for a text that is not a GUID.
  static std::optional<int32_t> TryExtractInt(std::string_view guid) {
    const std::optional<core::Guid> parsed = core::Guid::TryParse(guid);
    if (!parsed) return std::nullopt;
    uint32_t id = 0;
    for (int i = 0; i < 4; ++i) id |= uint32_t{parsed->Bytes[12 + i]} << (8 * i);
    return static_cast<int32_t>(id);
  }
};

}  // namespace tandemere::client
