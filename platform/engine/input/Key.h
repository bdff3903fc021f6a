#pragma once

#include <cstdint>

#include "platform/core/Enum.h"

namespace tandemere::engine {

/// A key of the keyboard. Content and scripts write keys by these names.
enum class Key : uint8_t {
  None,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Space, Enter, Escape, Tab, Backspace, Delete, Home, End, PageUp, PageDown, BackQuote,
  // clang-format on
};
TD_ENUM_NAMES(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0, Digit1,
              Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, LeftArrow, RightArrow, UpArrow, DownArrow,
              LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Space, Enter, Escape, Tab, Backspace,
              Delete, Home, End, PageUp, PageDown, BackQuote)

}  // namespace tandemere::engine
