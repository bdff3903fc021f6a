/*
 * Packs and unpacks bit fields through one set of routines, with the direction fixed when the
 * stream is made. The public calls check the remaining room with Require and then move the bits
 * with Read, Write or a plain copy, which do no limit check themselves. Position and limit are
 * counted in bits. Reader and writer must make the same calls in the same order, as the stream
 * holds no field names or types.
 */
#include "platform/lockstep/ecs/BitStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tandemere::lockstep {
namespace {

static_assert(std::endian::native == std::endian::little, "The wire formats are little-endian.");

/// A field this wide still fits one 64-bit access wherever in a byte it starts.
constexpr int kWidestAccess = 56;

// Count must stay below 64, since a shift by the full width is undefined; callers pass at most
// kWidestAccess. LowBits(3) is 7.
constexpr uint64_t LowBits(int count) { return (uint64_t{1} << count) - 1; }

}  // namespace

BitStream::BitStream(bool reading, ByteSpan source, size_t capacity)
    : reading_(reading), source_(source), limit_(capacity * 8) {}

BitStream BitStream::Writer(size_t capacity) { return {false, {}, capacity}; }

BitStream BitStream::Reader(ByteSpan bytes) { return {true, bytes, bytes.size()}; }

Bytes BitStream::ToBytes() const {
  const ByteSpan written = Written();
  return {written.begin(), written.end()};
}

void BitStream::Require(size_t bits) const {
  // The subtraction in BitsLeft can't wrap, because the position moves only after this check has
  // passed.
  if (bits > BitsLeft()) throw SerializationError(reading_ ? "The data is truncated" : "The buffer is too small");
}

uint64_t BitStream::Read(int count) {
  const size_t first = position_ / 8;
  uint64_t window = 0;
  // Near the end fewer than eight bytes remain, so only those are copied and the rest of the
  // window stays zero.
  std::memcpy(&window, source_.data() + first, std::min(sizeof window, source_.size() - first));
  const uint64_t value = (window >> position_ % 8) & LowBits(count);
  position_ += count;
  return value;
}

void BitStream::Write(uint64_t value, int count) {
  const size_t first = position_ / 8;
  // Write stores eight whole bytes even for a single bit, so the buffer needs that much room past
  // the first byte. It can thus be longer than what Written returns.
  if (buffer_.size() < first + sizeof(uint64_t)) buffer_.resize(std::max<size_t>(64, buffer_.size() * 2));
  // Everything after the position is still zero, so only the first byte has to be merged.
  const uint64_t window = buffer_[first] | (value & LowBits(count)) << position_ % 8;
  std::memcpy(buffer_.data() + first, &window, sizeof window);
  position_ += count;
}

void BitStream::SerializeBits(uint64_t& value, int count) {
  Require(count);
  // A field may start up to 7 bits into a byte, and 7 + 56 still fits in 64. A 64-bit value
  // therefore goes as its low 56 bits and then the upper 8.
  const int low = std::min(count, kWidestAccess);
  const int high = count - low;
  if (reading_) {
    value = Read(low);
    if (high > 0) value |= Read(high) << low;
  } else {
    Write(value, low);
    if (high > 0) Write(value >> low, high);
  }
}

void BitStream::Serialize(bool& value) {
  // While reading, the old value is never looked at, so it may be uninitialized.
  uint64_t bit = !reading_ && value;
  SerializeBits(bit, 1);
  if (reading_) value = bit != 0;
}

void BitStream::SerializeBytes(void* data, size_t size) {
  Require(size * 8);
  auto* const bytes = static_cast<uint8_t*>(data);
  // Most fields start on a byte, where the bits are the bytes themselves.
  if (position_ % 8 == 0 && size > 0) {
    const size_t first = position_ / 8;
    if (reading_) {
      std::memcpy(bytes, source_.data() + first, size);
    } else {
      if (buffer_.size() < first + size) buffer_.resize(std::max(first + size, 2 * buffer_.size()));
      std::memcpy(buffer_.data() + first, bytes, size);
    }
    position_ += size * 8;
    return;
  }
  for (size_t done = 0; done < size;) {
    // Off a byte boundary the data moves in steps of up to 7 bytes, the most that one access can
    // take.
    const size_t step = std::min<size_t>(size - done, kWidestAccess / 8);
    uint64_t chunk = 0;
    if (reading_) {
      chunk = Read(static_cast<int>(step * 8));
      std::memcpy(bytes + done, &chunk, step);
    } else {
      std::memcpy(&chunk, bytes + done, step);
      Write(chunk, static_cast<int>(step * 8));
    }
    done += step;
  }
}

size_t BitStream::SerializeCount(size_t count, size_t minBitsEach) {
  auto field = static_cast<int32_t>(count);
  Serialize(field);
  if (field < 0) throw SerializationError("An element count is negative");
  // A count of 1000 at 8 bits each needs 8000 bits left, so a false count fails here, before the
  // caller resizes anything.
  Require(field * minBitsEach);
  return field;
}

void BitStream::Serialize(Bytes& bytes) {
  bytes.resize(SerializeCount(bytes.size(), 8));
  SerializeBytes(bytes.data(), bytes.size());
}

void BitStream::SerializePresentText(std::string& text) {
  // The length field has 16 bits, so a longer text would have its size cut off; 65535 bytes still
  // fit.
  if (text.size() > std::numeric_limits<uint16_t>::max()) throw SerializationError("The text is too long");
  auto size = static_cast<uint16_t>(text.size());
  Serialize(size);
  Require(size * size_t{8});
  text.resize(size);
  SerializeBytes(text.data(), size);
}

void BitStream::Serialize(std::optional<std::string>& text) {
  bool absent = !text;
  Serialize(absent);
  if (absent) {
    text.reset();
  } else {
    // When writing, the text is present here; when reading into an empty optional, emplace makes
    // the string to fill.
    SerializePresentText(text ? *text : text.emplace());
  }
}

void BitStream::Serialize(std::string& text) {
  // A plain string is written as present even when empty, which takes 17 bits: the flag and a zero
  // length.
  bool absent = false;
  Serialize(absent);
  if (absent) {
    text.clear();
  } else {
    SerializePresentText(text);
  }
}

}  // namespace tandemere::lockstep
