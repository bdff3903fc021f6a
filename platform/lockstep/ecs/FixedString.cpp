/*
 * Does the work behind FixedString that needs no fixed size: converting from UTF-8, hashing and
 * serializing. Counts are in bytes, two for each code unit, so "abc" is stored as 6.
 */
#include "platform/lockstep/ecs/FixedString.h"

#include <algorithm>

#include "platform/lockstep/ecs/BitStream.h"
#include "platform/lockstep/ecs/Hash.h"

namespace tandemere::lockstep::detail {

uint16_t StoreFixedText(std::string_view text, std::span<char16_t> units, bool refuseExcess) {
  const std::u16string wide = core::ToUtf16(text);
  if (refuseExcess && wide.size() > units.size()) throw core::ArgumentError("String is too long");
  return static_cast<uint16_t>(wide.copy(units.data(), units.size()) * sizeof(char16_t));
}

int32_t HashFixedText(std::u16string_view units) {
  auto hash = static_cast<int32_t>(units.size() * sizeof(char16_t));
  for (const char16_t unit : units) hash = FoldHash(hash, unit);
  return hash;
}

void SerializeFixedText(BitStream& stream, uint16_t& byteCount, std::span<char16_t> units) {
  uint16_t count = byteCount;
  stream.Serialize(count);
  if (count % 2 != 0 || count > units.size_bytes()) throw SerializationError("A fixed string has a bad byte count");
  if (stream.IsReading()) {
    byteCount = count;
    // Clears what a longer old text would leave behind the new one, and only once the count has
    // passed the check.
    std::ranges::fill(units, 0);
  }
  stream.SerializeBytes(units.data(), count);
}

}  // namespace tandemere::lockstep::detail
