/*
 * Makes, reads and prints identifiers, with the bytes in the order of their text.
 */
#include "platform/core/Guid.h"

#include <algorithm>
#include <bit>
#include <random>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace tandemere::core {
namespace {

constexpr std::array<size_t, 4> kHyphens = {8, 13, 18, 23};
using Words = std::array<uint32_t, 4>;

}  // namespace

Guid Guid::New() {
  thread_local std::random_device entropy;
  auto guid = std::bit_cast<Guid>(Words{entropy(), entropy(), entropy(), entropy()});
  // The high half of byte 6 holds the version and the top two bits of byte 8 the variant, which
  // leaves 122 random bits.
  guid.Bytes[6] = (guid.Bytes[6] & 0x0F) | 0x40;
  guid.Bytes[8] = (guid.Bytes[8] & 0x3F) | 0x80;
  return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  // The length is tested first, so that each hyphen position exists. A further hyphen elsewhere
  // leaves too few digits for 16 bytes.
  const bool hyphenated = text.size() == 36 && std::ranges::all_of(kHyphens, [&](size_t i) { return text[i] == '-'; });
  const auto bytes = FromHex(hyphenated ? Replace(text, "-", "") : std::string(text));
  Guid guid;
  if (!bytes || bytes->size() != guid.Bytes.size()) return std::nullopt;
  std::ranges::copy(*bytes, guid.Bytes.begin());
  return guid;
}

std::string Guid::ToString() const {
  std::string text = ToHex(Bytes);
  // The positions count the hyphens inserted before them, so they must ascend.
  for (const size_t at : kHyphens) text.insert(at, 1, '-');
  return text;
}

int32_t Guid::Hash() const {
  const auto words = std::bit_cast<Words>(Bytes);
  return static_cast<int32_t>(words[0] ^ words[1] ^ words[2] ^ words[3]);
}

}  // namespace tandemere::core
