#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/physics/CollisionInfo3D.h"
#include "platform/lockstep/physics/dynamics/ContactSolver.h"

namespace tandemere::lockstep {

/// Turns a step's contacts into collision signals.
class CollisionReporter {
 public:
  CollisionReporter();

  /// In the order of the entities that asked; for each, static colliders in the map's order and then other entities in
  /// theirs. A pair is left out once a receiver has destroyed either side.
  void Report(Frame& frame, std::span<const Contact> contacts);

 private:
  /// One side's view of one contact.
  struct Side {
    /// Equal for the contacts of one signal, and rising in the order of the signals.
    uint64_t Pair;
    uint32_t ContactIndex;
    bool IsA;

    auto operator<=>(const Side&) const = default;
  };

  void Raise(Frame& frame, const Surface& self, const Surface& other) const;

  std::vector<Side> sides_;
  std::vector<ContactPoint3D> points_;
};

}  // namespace tandemere::lockstep
