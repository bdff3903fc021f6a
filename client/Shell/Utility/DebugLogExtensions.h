#pragma once

#include <string>

#include "platform/core/Format.h"

namespace tandemere::client::DebugLogExtensions {

/// A table as text for developers: `{a : 1, b : 2}`. A value that is a list of texts reads `[x, y, ]`.
template <class Table>
std::string ToDebugString(const Table& table) {
  std::string text = "{";
  for (const auto& [key, value] : table) {
    text += key + " : ";
    if constexpr (requires { std::string(*value.begin()); }) {
      text += "[";
      for (const std::string& item : value) text += item + ", ";
      text += "], ";
    } else {
      text += core::Format("{0}, ", value);
    }
  }
  return text.substr(0, text.find_last_not_of(", ") + 1) + "}";
}

}  // namespace tandemere::client::DebugLogExtensions
