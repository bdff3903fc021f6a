#pragma once

#include <cstdint>

namespace tandemere::lockstep {

/// One input button as three tick numbers, from which held and pressed follow. Ticks start above 0.
struct Button {
  int32_t ReleaseTick = 0;
  int32_t PressTick = 0;
  int32_t CurrentTick = 0;

  /// A button as a device reports it: just down or up. The simulation stamps the ticks with `Update`.
  static constexpr Button FromState(bool down) { return {.PressTick = down ? 1 : 0}; }

  constexpr bool IsDown() const { return PressTick > ReleaseTick; }
  /// True only in the tick in which the button went down.
  constexpr bool WasPressed() const { return PressTick == CurrentTick && PressTick > 0; }

  constexpr void Update(int32_t tick, bool pressed) {
    CurrentTick = tick;
    if (pressed != IsDown()) (pressed ? PressTick : ReleaseTick) = tick;
  }

  friend constexpr bool operator==(const Button&, const Button&) = default;
};

}  // namespace tandemere::lockstep
