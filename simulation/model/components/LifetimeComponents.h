#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// The entity goes when `DestroySystem` next runs; the systems before it still see it.
struct Destroy : Tag {
  TD_RECORD(Destroy)
};

/// A countdown, at whose end the entity gets `Destroy`.
struct SelfDestruct {
  /// Seconds left.
  FP Lifetime;
  TD_RECORD(SelfDestruct, Lifetime)
};

}  // namespace tandemere::sim
