#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/LayerMask.h"

namespace tandemere::lockstep {

class Frame;

/// Which entities have a collider on which layer, listed once a tick, so that a query needn't read the colliders of
/// layers it doesn't ask for. It lives in the simulation's scratch space.
class ColliderRoster {
 public:
  struct Entry {
    EntityRef Entity;
    LayerMask Layer;
  };

  /// A list that includes every entity with a collider on `layers`. Some may have lost theirs since.
  std::span<const Entry> On(const Frame& frame, LayerMask layers);
  void Invalidate() { frame_ = nullptr; }

 private:
  /// What the list was made from; never followed.
  const Frame* frame_ = nullptr;
  uint64_t epoch_ = 0;
  std::vector<Entry> entries_;
  LayerMask used_layers_;
};

}  // namespace tandemere::lockstep
