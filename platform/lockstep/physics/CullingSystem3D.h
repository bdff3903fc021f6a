#pragma once

#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

/// On predicted frames, marks the entities outside the prediction area as culled, so that physics and the per-entity
/// systems leave them alone. A collider without a body is never culled: something inside the area may stand on it.
class CullingSystem3D final : public System {
 public:
  void Update(Frame& frame) override;
};

}  // namespace tandemere::lockstep
