/*
 * Keeps an input in zero-filled 32-bit words and transfers it as a difference from one that both
 * sides hold. The writer sends a bit for each changed word, the size if it differs, then the word
 * differences from the lowest word up. The reader takes them in that order and changes itself in
 * place, so it must start out equal to the writer's `before`.
 */
#include "platform/realtime/protocol/PackedInput.h"

#include <algorithm>
#include <bit>

namespace tandemere::realtime {
namespace {

static_assert(std::endian::native == std::endian::little, "Words are made of the game's bytes as they lie in memory");

/// A change begins with a bit for each word that differs and, above those, this one for the size.
constexpr uint32_t kSizeChanged = 1u << (PackedInput::kCapacity / sizeof(uint32_t));

}  // namespace

PackedInput::PackedInput(ByteView bytes) : size_(static_cast<uint32_t>(bytes.size())) {
  if (bytes.size() > kCapacity) throw ProtocolError("an input is too long");
  std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(words_.data()));
}

void PackedInput::WriteChangeFrom(const PackedInput& before, WireWriter& wire) const {
  uint32_t changed = 0;
  for (size_t word = 0; word < words_.size(); ++word) {
    if (words_[word] != before.words_[word]) changed |= 1u << word;
  }
  if (size_ == before.size_) {
    wire(changed);
  } else {
    wire(changed | kSizeChanged, size_);
  }
  for (; changed != 0; changed &= changed - 1) {
    const int word = std::countr_zero(changed);
    // The subtraction wraps, and the signed form keeps small steps short: from 5 to 3 travels as
    // -2.
    wire(static_cast<int32_t>(words_[word] - before.words_[word]));
  }
}

void PackedInput::ReadChange(WireReader& wire) {
  const auto header = wire.Next<uint32_t>();
  const uint32_t size = header & kSizeChanged ? wire.Next<uint32_t>() : size_;
  // Checked before it is stored, because `View` trusts `size_` to stay within `words_`.
  if (size > kCapacity) throw ProtocolError("an input is too long");
  size_ = size;
  for (uint32_t changed = header & (kSizeChanged - 1); changed != 0; changed &= changed - 1) {
    words_[std::countr_zero(changed)] += static_cast<uint32_t>(wire.Next<int32_t>());
  }
}

}  // namespace tandemere::realtime
