#pragma once

#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// The other side sent something that the protocol does not allow.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Builds a message. Numbers take seven bits a byte, so small ones are short; texts and lists start with their length.
/// A record takes part through a static `Fields(self, wire)` that passes its fields to `wire`.
class WireWriter {
 public:
  template <typename... Values>
  void operator()(const Values&... values) {
    (Write(values), ...);
  }

  Bytes Take() { return std::move(bytes_); }

 private:
  void WriteUnsigned(uint64_t value) {
    for (; value >= 0x80; value >>= 7) bytes_.push_back(static_cast<uint8_t>(value | 0x80));
    bytes_.push_back(static_cast<uint8_t>(value));
  }

  void Write(std::unsigned_integral auto value) { WriteUnsigned(value); }
  void Write(std::signed_integral auto value) {
    // The sign goes to the lowest bit, so that small negative numbers stay short.
    const int64_t wide = value;
    WriteUnsigned((static_cast<uint64_t>(wide) << 1) ^ static_cast<uint64_t>(wide >> 63));
  }
  void Write(Time value) { Write(value.count()); }
  void Write(const std::string& text) { WriteRun(text); }
  void Write(const Bytes& bytes) { WriteRun(bytes); }

  template <typename Value>
  void Write(const std::vector<Value>& values) {
    WriteUnsigned(values.size());
    for (const Value& value : values) Write(value);
  }

  template <typename Value>
  requires std::is_enum_v<Value> || std::is_class_v<Value>
  void Write(const Value& value) {
    if constexpr (std::is_enum_v<Value>) {
      Write(static_cast<std::underlying_type_t<Value>>(value));
    } else if constexpr (!std::is_empty_v<Value>) {
      Value::Fields(value, *this);
    }
  }

  void WriteRun(const auto& run) {
    WriteUnsigned(run.size());
    bytes_.insert(bytes_.end(), run.begin(), run.end());
  }

  Bytes bytes_;
};

/// Reads what `WireWriter` wrote. Throws `ProtocolError` on anything that is cut short or out of range.
class WireReader {
 public:
  /// Bounds the memory that a short message can make its reader allocate.
  static constexpr size_t kMaxListLength = 64;

  explicit WireReader(ByteView bytes) : rest_(bytes) {}

  template <typename... Values>
  void operator()(Values&... values) {
    (Read(values), ...);
  }

  template <typename Value>
  Value Next() {
    Value value{};
    Read(value);
    return value;
  }

  size_t NextListLength() { return ReadUnsigned(kMaxListLength); }

  void ExpectEnd() const {
    if (!rest_.empty()) throw ProtocolError("bytes after the end of a message");
  }

 private:
  ByteView Take(uint64_t count) {
    if (count > rest_.size()) throw ProtocolError("a message is cut short");
    const ByteView taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  uint64_t ReadUnsigned(uint64_t max = std::numeric_limits<uint64_t>::max()) {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = Take(1)[0];
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (value > max) break;
      if (byte < 0x80) return value;
    }
    throw ProtocolError("a number is out of range");
  }

  template <std::unsigned_integral Value>
  void Read(Value& value) {
    value = static_cast<Value>(ReadUnsigned(std::numeric_limits<Value>::max()));
  }

  template <std::signed_integral Value>
  void Read(Value& value) {
    const uint64_t folded = ReadUnsigned(std::numeric_limits<std::make_unsigned_t<Value>>::max());
    value = static_cast<Value>((folded >> 1) ^ (0 - (folded & 1)));
  }

  void Read(Time& value) {
    // Far beyond any clock, and small enough for sums and products of times not to overflow.
    constexpr Time kLimit = std::chrono::years(100);
    value = Time(Next<Time::rep>());
    if (value < -kLimit || value > kLimit) throw ProtocolError("a time is out of range");
  }

  void Read(std::string& text) { ReadRun(text); }
  void Read(Bytes& bytes) { ReadRun(bytes); }

  template <typename Value>
  void Read(std::vector<Value>& values) {
    values.resize(NextListLength());
    for (Value& value : values) Read(value);
  }

  template <typename Value>
  requires std::is_enum_v<Value> || std::is_class_v<Value>
  void Read(Value& value) {
    if constexpr (std::is_enum_v<Value>) {
      value = static_cast<Value>(Next<std::underlying_type_t<Value>>());
    } else if constexpr (!std::is_empty_v<Value>) {
      Value::Fields(value, *this);
    }
  }

  void ReadRun(auto& run) {
    const ByteView taken = Take(ReadUnsigned());
    run.assign(taken.begin(), taken.end());
  }

  ByteView rest_;
};

}  // namespace tandemere::realtime
