#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

/// Lists the fields of a record in layout order. Its serializer, equality, hash, printer and loader derive from the
/// list (see FrameSerializer.h, Hash.h,
/// FramePrinter.h and AssetLoader.h); each costs nothing to compile until it is used.
#define TD_RECORD(Type, ...)                                   \
  using ListedType = Type;                                     \
  static constexpr std::string_view kTypeName = #Type;         \
  static constexpr std::string_view kFieldList = #__VA_ARGS__; \
  template <class Visitor>                                     \
  decltype(auto) VisitFields(Visitor&& visitor) {              \
    return visitor(__VA_ARGS__);                               \
  }                                                            \
  template <class Visitor>                                     \
  decltype(auto) VisitFields(Visitor&& visitor) const {        \
    return visitor(__VA_ARGS__);                               \
  }

/// Narrows the fields that content may set; without it every listed field is authored.
#define TD_AUTHORED(...)                                          \
  static constexpr std::string_view kAuthoredList = #__VA_ARGS__; \
  template <class Visitor>                                        \
  void VisitAuthored(Visitor&& visitor) {                         \
    visitor(__VA_ARGS__);                                         \
  }

namespace tandemere::lockstep {

template <class T>
concept Record = requires {
  T::kFieldList;
};

/// The names in a comma-separated list of `N` fields.
template <size_t N>
constexpr std::array<std::string_view, N> SplitFieldList(std::string_view list) {
  std::array<std::string_view, N> names;
  for (std::string_view& name : names) {
    list.remove_prefix(list.find_first_not_of(", "));
    name = list.substr(0, list.find(','));
    list.remove_prefix(name.size());
  }
  return names;
}

/// Base of the components without fields, which occupy four bytes.
struct alignas(4) Tag {};

}  // namespace tandemere::lockstep
