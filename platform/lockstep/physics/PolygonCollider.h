#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/physics/Shape3D.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {

/// The convex outline of a prism, read from the "Points" of its shape.
class PolygonCollider final : public AssetObject {
 public:
  std::vector<geometry::Edge> Outline;

  void Load(const core::Node& shape, AssetLoader& loader);
};

}  // namespace tandemere::lockstep
