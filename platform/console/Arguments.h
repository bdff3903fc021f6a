#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"

namespace tandemere::console {

/// A line doesn't fit its command, which therefore doesn't run.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Splits a line at white space. A word that starts with a double or single quote runs to the matching quote, and
/// inside it a backslash takes the next character as it stands. Throws UsageError on a quote left open.
std::vector<std::string> SplitWords(std::string_view line);

/// Reads a command's words as values, one after the other. Whatever doesn't parse throws UsageError.
class Arguments {
 public:
  explicit Arguments(std::span<const std::string> words) : words_(words) {}

  bool AtEnd() const { return words_.empty(); }
  void ExpectEnd() const;

  std::string ReadText();
  /// "on", "true", "yes" or "1", and their opposites, in any case.
  bool ReadBool();
  int64_t ReadInteger(int64_t min, int64_t max);
  double ReadNumber();
  /// A member's name in any case, or a number. Flags are joined with "|".
  int64_t ReadEnum(const core::EnumTable& table, int64_t min, int64_t max);
  /// Three numbers.
  engine::Vec3 ReadPosition();
  /// "#rrggbb[aa]", or red, green, blue and optionally alpha from 0 to 1.
  engine::Color ReadColor();

 private:
  std::span<const std::string> words_;
};

/// How a parameter of one type is read, and what help calls it. Specialise it to add a type.
template <class T>
struct Parameter;

template <>
struct Parameter<std::string> {
  static std::string Kind() { return "text"; }
  static std::string Read(Arguments& arguments) { return arguments.ReadText(); }
};

template <>
struct Parameter<std::string_view> : Parameter<std::string> {};

template <>
struct Parameter<bool> {
  static std::string Kind() { return "on|off"; }
  static bool Read(Arguments& arguments) { return arguments.ReadBool(); }
};

template <std::integral T>
struct Parameter<T> {
  // A signed char's limit is a number here, not a character.
  static constexpr int64_t kMin = std::numeric_limits<T>::min();  // NOLINT(bugprone-signed-char-misuse)
  static constexpr int64_t kMax = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);

  static std::string Kind() { return "integer"; }
  static T Read(Arguments& arguments) { return static_cast<T>(arguments.ReadInteger(kMin, kMax)); }
};

template <std::floating_point T>
struct Parameter<T> {
  static std::string Kind() { return "number"; }
  static T Read(Arguments& arguments) { return static_cast<T>(arguments.ReadNumber()); }
};

template <core::NamedEnum T>
struct Parameter<T> {
  using Number = Parameter<std::underlying_type_t<T>>;

  static std::string Kind() { return TableOf(T{}).AllNames(); }
  static T Read(Arguments& arguments) {
    return static_cast<T>(arguments.ReadEnum(TableOf(T{}), Number::kMin, Number::kMax));
  }
};

template <>
struct Parameter<engine::Vec3> {
  static std::string Kind() { return "x y z"; }
  static engine::Vec3 Read(Arguments& arguments) { return arguments.ReadPosition(); }
};

template <>
struct Parameter<engine::Color> {
  static std::string Kind() { return "#rrggbb"; }
  static engine::Color Read(Arguments& arguments) { return arguments.ReadColor(); }
};

/// A last parameter that may be left out.
template <class T>
struct Parameter<std::optional<T>> {
  static std::string Kind() { return Parameter<T>::Kind().append(", optional"); }
  static std::optional<T> Read(Arguments& arguments) {
    return arguments.AtEnd() ? std::nullopt : std::optional<T>(Parameter<T>::Read(arguments));
  }
};

}  // namespace tandemere::console
