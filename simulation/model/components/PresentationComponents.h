#pragma once

#include "simulation/model/PresentationState.h"

namespace tandemere::sim {

/// A controlled entity's motion in this tick, for its view.
struct PresentationFrame {
  PresentationFrameState Value;
  TD_RECORD(PresentationFrame, Value)
};

/// The key of a controlled entity's view: the entity's index. Its prototype also adds `PresentationFrame`.
struct PresentationID {
  static constexpr int32_t kHashSeed = 967;

  int32_t Value = 0;
  TD_RECORD(PresentationID, Value)
  TD_AUTHORED()

  constexpr PresentationID() = default;
  constexpr PresentationID(int32_t value) : Value(value) {}
  constexpr operator int32_t() const { return Value; }

  static constexpr PresentationID None() { return INT32_MIN; }
};

}  // namespace tandemere::sim
