#pragma once

#include <vector>

#include "tools/bake/Model/Rig.h"

namespace tandemere::bake {

/// A rig at one moment. It starts at rest.
class Pose {
 public:
  explicit Pose(const Rig& rig);

  /// For each bone, relative to its parent.
  std::vector<Quat> Rotations;
  std::vector<Vec3> Positions;

  /// In model space; bone -1 is the model itself.
  Quat ModelRotation(int bone) const;
  Vec3 ModelPosition(int bone) const;

  void SetModelRotation(int bone, Quat rotation);

  /// Turns the two bones above `end` so that it lies at `target`, with the joint between them towards `bend`.
  /// Returns how far short the limb falls.
  float Place(int end, Vec3 target, Vec3 bend);

 private:
  const Rig& rig_;
};

}  // namespace tandemere::bake
