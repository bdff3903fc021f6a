#pragma once

#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

/// Creates the map's entities in the initial frame, in the map's order.
class EntityPrototypeSystem final : public System {
 public:
  void OnStart(Frame& frame) override;
};

}  // namespace tandemere::lockstep
