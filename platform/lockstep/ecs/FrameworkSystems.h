#pragma once

#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

/// Creates the map's entities in the initial frame, in the map's order.
class EntityPrototypeSystem final : public System {
 public:
  void OnStart(Frame& frame) override;
};

/// Raises the signals for the players who connected, disconnected and sent a record on this verified tick, each kind
/// in slot order. Records come last, so a user who replaces their own seat finds the old one already given up.
class PlayerConnectedSystem final : public System {
 public:
  void Update(Frame& frame) override;
};

}  // namespace tandemere::lockstep
