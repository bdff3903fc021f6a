#pragma once

#include <array>
#include <optional>
#include <vector>

#include "tools/bake/Geometry/Maths.h"

namespace tandemere::bake {

using Triangle = std::array<Vec3, 3>;

/// Answers ray queries against a fixed set of triangles, through a tree of bounding boxes.
class RayCaster {
 public:
  struct Hit {
    float Distance;
    int Index;     ///< Of the triangle, in the order given.
    Vec3 Weights;  ///< Of its three corners.
    Vec3 Normal;   ///< Towards its outside, which may face away from the ray.
  };

  explicit RayCaster(std::vector<Triangle> triangles);

  /// The nearest hit within `reach` along the unit vector `direction`.
  std::optional<Hit> Cast(Vec3 origin, Vec3 direction, float reach = kInfinity) const;

 private:
  /// Covers `order_[Begin, End)`. The first child of an inner box follows it; `Skip` is the next box not under it.
  struct Box {
    Bounds Extent;
    int Begin;
    int End;
    int Skip;
  };

  void Build(int begin, int end);

  std::vector<Triangle> triangles_;
  std::vector<int> order_;
  std::vector<Box> boxes_;
};

}  // namespace tandemere::bake
