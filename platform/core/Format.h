#pragma once

#include <fmt/core.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Enum.h"

namespace tandemere::core {
namespace format_detail {

template <class T>
decltype(auto) Printable(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return std::string_view(value ? "True" : "False");
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (requires { value.has_value(); }) {
    return value ? fmt::format("{}", Printable(*value)) : std::string();
  } else {
    return (value);
  }
}

}  // namespace format_detail

/// Fills a "{0} of {1}" pattern, whatever the locale. Booleans print "True" and "False", enums their names, absent
/// optionals nothing, and a type with a ToString method what that returns.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return fmt::vformat(pattern, fmt::make_format_args(format_detail::Printable(args)...));
}

/// With exactly `decimals` digits after the point; halves round away from zero.
inline std::string FormatFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  // Adding zero turns -0 into 0.
  return fmt::format("{:.{}f}", std::isfinite(rounded) ? rounded + 0.0 : value, decimals);
}

}  // namespace tandemere::core
