#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>

#include "platform/lockstep/ecs/Record.h"

// Equality and 32-bit hashes of records, derived from their field lists.

namespace tandemere::lockstep {

/// hash × 31 + field, wrapping.
constexpr int32_t FoldHash(int32_t hash, int32_t field) {
  return static_cast<int32_t>(static_cast<uint32_t>(hash) * 31 + static_cast<uint32_t>(field));
}

template <class T>
int32_t HashOf(const T& value);

namespace detail {

inline int32_t HashWords(const void* data, size_t size) {
  int32_t hash = 0;
  for (size_t offset = 0; offset < size; offset += sizeof(int32_t)) {
    int32_t word = 0;
    std::memcpy(&word, static_cast<const std::byte*>(data) + offset, sizeof word);
    hash = FoldHash(hash, word);
  }
  return hash;
}

/// The positions of a list's fields in the ordinal order of their names.
template <size_t N>
constexpr std::array<size_t, N> NameOrder(std::string_view list) {
  const auto names = SplitFieldList<N>(list);
  std::array<size_t, N> order{};
  for (size_t field = 0; field < N; ++field) {
    order[std::ranges::count_if(names, [&](std::string_view other) { return other < names[field]; })] = field;
  }
  return order;
}

template <Record T>
constexpr int32_t HashSeed() {
  if constexpr (requires { T::kHashSeed; }) {
    return T::kHashSeed;
  } else {
    int32_t seed = 0;
    for (const char letter : T::kTypeName) seed = FoldHash(seed, letter);
    return seed;
  }
}

}  // namespace detail

/// Folds the fields, in the order of their names, into the record's `kHashSeed` or else a hash of its name.
template <Record T>
int32_t HashFields(const T& record) {
  return record.VisitFields([](const auto&... fields) {
    [[maybe_unused]] static constexpr auto kOrder = detail::NameOrder<sizeof...(fields)>(T::kFieldList);
    const std::array<int32_t, sizeof...(fields)> hashes{HashOf(fields)...};
    int32_t hash = detail::HashSeed<T>();
    for (const size_t field : kOrder) hash = FoldHash(hash, hashes[field]);
    return hash;
  });
}

/// A type's own `GetHashCode` comes first, so a record can define its own identity.
template <class T>
int32_t HashOf(const T& value) {
  if constexpr (requires { value.GetHashCode(); }) {
    return value.GetHashCode();
  } else if constexpr (Record<T>) {
    return HashFields(value);
  } else if constexpr (std::is_same_v<T, FP>) {
    return HashOf(value.Raw);
  } else if constexpr (PlainValue<T> || kIsInstanceOf<T, FrameHeapRef>) {
    return detail::HashWords(&value, sizeof value);
  } else if constexpr (kIsFixedArray<T>) {
    int32_t hash = 0;
    for (const auto& element : value) hash = FoldHash(hash, HashOf(element));
    return hash;
  } else if constexpr (std::is_pointer_v<T>) {
    // An asset is loaded once, so within one program its address is its identity.
    return HashOf(reinterpret_cast<intptr_t>(value));
  } else if constexpr (sizeof(T) == 8) {
    return static_cast<int32_t>(static_cast<int64_t>(value) ^ static_cast<int64_t>(value) >> 32);
  } else {
    return static_cast<int32_t>(value);
  }
}

/// Compares the listed fields with their own `==`. For a record with unlisted members; others default their `==`.
template <Record T>
bool FieldsEqual(const T& a, const T& b) {
  const auto tie = [](const auto&... fields) { return std::tie(fields...); };
  return a.VisitFields(tie) == b.VisitFields(tie);
}

}  // namespace tandemere::lockstep
