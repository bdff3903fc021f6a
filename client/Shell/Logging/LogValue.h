#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Format.h"

namespace tandemere::client {

/// What a log call was given: a text, or an exception that outlives the call.
struct LogValue {
  std::string Text;
  const std::exception* Exception = nullptr;

  /// The text as it stands: braces in it mean nothing.
  explicit LogValue(std::string_view text) : Text(text) {}
  explicit LogValue(const std::exception& error) : Text(error.what()), Exception(&error) {}

  template <class First, class... Rest>
  LogValue(std::string_view pattern, const First& first, const Rest&... rest)
      : Text(core::Format(pattern, first, rest...)) {}
};

}  // namespace tandemere::client
