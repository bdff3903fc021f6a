#pragma once

#include <array>
#include <map>
#include <vector>

#include "tools/bake/Geometry/Maths.h"

namespace tandemere::bake {

/// The bare form of one shape: shared points and triangles, before colour and bones.
/// The outside of a triangle is the side that cross(b - a, c - a) points to.
class Surface {
 public:
  struct Face {
    std::array<int, 3> Corners;
    int Band = 0;   ///< Which stretch of the shape's profile or path it belongs to.
    int Wedge = 0;  ///< Which step around the shape it belongs to.
    int Patch = 0;  ///< Faces of one patch shade smoothly into each other.
  };

  std::vector<Vec3> Points;
  std::vector<Face> Faces;

  /// Adds a triangle, joining it to the points already there. One with no area is dropped.
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, int band, int wedge, int patch);
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int band, int wedge, int patch);

  /// Halves edges until none is longer than `length`, so that vertex colours have somewhere to vary.
  void Divide(float length);

  /// Makes every face a patch of its own.
  void Facet();

  /// One unit normal for each corner of each face.
  std::vector<std::array<Vec3, 3>> CornerNormals() const;

  /// One unit normal for each point, ignoring patches.
  std::vector<Vec3> PointNormals() const;

  Bounds Extent() const;

 private:
  int Join(Vec3 point);
  Vec3 WeightedNormal(const Face& face, int corner) const;

  std::map<std::array<long, 3>, int> joined_;
};

}  // namespace tandemere::bake
