#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Errors.h"

namespace tandemere::lockstep {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

/// Data that is truncated, malformed or too large for its buffer.
class SerializationError : public core::Error {
 public:
  using Error::Error;
};

/// A stream of bit fields, least significant bit first, that either reads or writes: one `Serialize` routine serves
/// both directions. Every access is bounds-checked and throws `SerializationError`.
class BitStream {
 public:
  /// Writes into a buffer of its own that may grow to `capacity` bytes.
  static BitStream Writer(size_t capacity = std::numeric_limits<size_t>::max() / 8);
  /// Reads `bytes`, which must outlive the stream.
  static BitStream Reader(ByteSpan bytes);

  bool IsReading() const { return reading_; }
  bool IsWriting() const { return !reading_; }
  /// Bits read or written so far.
  size_t Position() const { return position_; }
  size_t BitsLeft() const { return limit_ - position_; }
  /// What has been written, rounded up to a whole byte; valid until the next write.
  ByteSpan Written() const { return {buffer_.data(), (position_ + 7) / 8}; }
  Bytes ToBytes() const;

  /// The low `count` bits of `value`, 1 to 64.
  void SerializeBits(uint64_t& value, int count);
  /// One bit.
  void Serialize(bool& value);
  /// An integer or enumeration at its full width. Any value may arrive in an enumeration.
  template <class T>
  requires std::integral<T> || std::is_enum_v<T>
  void Serialize(T& value) {
    auto bits = static_cast<uint64_t>(value);
    SerializeBits(bits, sizeof(T) * 8);
    if (reading_) value = static_cast<T>(bits);
  }
  /// A bit that says "absent"; otherwise a 16-bit byte count and that many bytes of UTF-8.
  void Serialize(std::optional<std::string>& text);
  /// The same form; an absent text reads as empty.
  void Serialize(std::string& text);
  /// A 32-bit count and that many bytes.
  void Serialize(Bytes& bytes);
  /// `size` bytes as they lie in memory.
  void SerializeBytes(void* data, size_t size);
  /// Writes or reads a signed 32-bit element count and returns it. A count that is negative, or that the rest of the
  /// stream can't hold at `minBitsEach`, is refused before anything is allocated for it.
  size_t SerializeCount(size_t count, size_t minBitsEach);

 private:
  BitStream(bool reading, ByteSpan source, size_t capacity);

  void Require(size_t bits) const;
  uint64_t Read(int count);
  void Write(uint64_t value, int count);
  void SerializePresentText(std::string& text);

  bool reading_;
  ByteSpan source_;
  Bytes buffer_;
  size_t position_ = 0;
  size_t limit_;
};

}  // namespace tandemere::lockstep
