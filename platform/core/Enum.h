#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Makes an enum's names available to Format, content and the console. Write it after the enum, at namespace scope:
///
///     enum class SpaceType : int8_t { Home, Open };
///     TD_ENUM_NAMES(SpaceType, Home, Open)
///
/// The table is never destroyed, so that code which runs while the process exits can still name values.
#define TD_ENUM_NAMES(Enum, ...)                                                                   \
  [[maybe_unused]] inline const ::tandemere::core::EnumTable& TableOf(Enum) {                      \
    using enum Enum;                                                                               \
    static const auto& table =                                                                     \
        *new ::tandemere::core::EnumTable(#__VA_ARGS__, std::initializer_list<Enum>{__VA_ARGS__}); \
    return table;                                                                                  \
  }

namespace tandemere::core {

/// The names and values of one enum, in the order they were listed.
class EnumTable {
 public:
  struct Entry {
    std::string_view Name;
    int64_t Value = 0;
  };

  template <class E>
  EnumTable(std::string_view names, std::initializer_list<E> values) {
    for (const E value : values) Add(names, static_cast<int64_t>(value));
  }

  std::span<const Entry> Entries() const { return entries_; }
  /// The value's name, or its number when it has none.
  std::string Name(int64_t value) const;
  /// The value of a name, matched ignoring case.
  std::optional<int64_t> Value(std::string_view name) const;
  /// "Home, Open".
  std::string AllNames() const;

 private:
  void Add(std::string_view& remaining_names, int64_t value);

  std::vector<Entry> entries_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  TableOf(value);
};

template <NamedEnum E>
std::string EnumName(E value) {
  return TableOf(value).Name(static_cast<int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int64_t> value = TableOf(E{}).Value(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace tandemere::core
