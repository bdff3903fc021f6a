/*
 * Parses a GUID's text and packs its tail into a signed id.
 */
#include "client/Avatars/presentation-layer/IdHandling.h"

#include "platform/core/Guid.h"

namespace tandemere::client {

std::optional<int32_t> IdHandling::TryExtractInt(std::string_view guid) {
  const std::optional<core::Guid> parsed = core::Guid::TryParse(guid);
  if (!parsed) return std::nullopt;
  uint32_t id = 0;
  // Tail bytes 1, 2, 0, 0 give 1 + 2 × 256 = 513.
  for (int i = 0; i < 4; ++i) id |= uint32_t{parsed->Bytes[12 + i]} << (8 * i);
  return static_cast<int32_t>(id);
}

}  // namespace tandemere::client
