#pragma once

#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"

// FP products round down, which over thousands of ticks would make resting bodies creep towards negative x and z.
// Physics scales its vectors with these instead.
namespace tandemere::lockstep {

/// `a` * `b`, rounded to the nearest raw unit.
constexpr FP RoundedProduct(FP a, FP b) { return FP::FromProduct(FP::WideProduct(a, b) + FP::kRawOne / 2); }

constexpr FPVector3 Scaled(const FPVector3& vector, FP scale) {
  return {RoundedProduct(vector.X, scale), RoundedProduct(vector.Y, scale), RoundedProduct(vector.Z, scale)};
}

/// An axis-aligned box kept as its corners, the form in which overlap is cheapest to test.
struct Aabb {
  FPVector3 Min;
  FPVector3 Max;

  static constexpr Aabb Around(const FPVector3& center, const FPVector3& extents) {
    return {center - extents, center + extents};
  }
  static constexpr Aabb Around(const FPVector3& center, FP reach) { return Around(center, {reach, reach, reach}); }

  constexpr Aabb Union(const Aabb& other) const {
    return {FPVector3::Min(Min, other.Min), FPVector3::Max(Max, other.Max)};
  }
  constexpr bool Overlaps(const Aabb& other) const {
    // One branch for all six comparisons: taken singly they are too random to predict.
    const int separations = (Max.X.Raw < other.Min.X.Raw) + (other.Max.X.Raw < Min.X.Raw) +
                            (Max.Y.Raw < other.Min.Y.Raw) + (other.Max.Y.Raw < Min.Y.Raw) +
                            (Max.Z.Raw < other.Min.Z.Raw) + (other.Max.Z.Raw < Min.Z.Raw);
    return separations == 0;
  }
};

}  // namespace tandemere::lockstep

// Convex shapes placed in the world. Everything that moves is a sphere, so nearly all of collision detection comes down
// to one question: where is a solid's surface nearest to a point?
namespace tandemere::lockstep::geometry {

/// One side of a flat convex outline.
struct Edge {
  FPVector3 Start;
  FPVector3 Direction;
  /// The unit normal that lies in the outline's plane and points away from it.
  FPVector3 Outward;
  FP Length;
};

inline constexpr size_t kMaxOutlinePoints = 8;

/// The edges of a polygon in the ground plane, of either winding. Nothing unless it is convex, has no repeated point
/// and has 3 to `kMaxOutlinePoints` of them.
std::optional<std::vector<Edge>> MakeOutline(std::span<const FPVector2> points);

struct Sphere {
  FPVector3 Center;
  FP Radius;
};

struct Box {
  FPVector3 Center;
  FPBasis Axes;
  FPVector3 Extents;
};

/// An outline extruded along its up axis, to `HalfHeight` on either side.
struct Prism {
  FPVector3 Center;
  FPBasis Axes;
  /// Borrowed from an asset.
  std::span<const Edge> Outline;
  FP HalfHeight;
};

struct Triangle {
  /// The front faces along cross(b - a, c - a). Nothing when the corners lie on a line.
  static std::optional<Triangle> Make(const FPVector3& a, const FPVector3& b, const FPVector3& c);

  FPVector3 Normal;
  std::array<Edge, 3> Edges;
};

using Solid = std::variant<Sphere, Box, Prism, Triangle>;

/// How a point lies to the nearest spot of a solid's surface.
struct Proximity {
  /// The unit direction out of the solid at that spot.
  FPVector3 Normal;
  /// Negative inside the solid.
  FP Distance;
  /// False on an edge or a corner, which may be a mere seam with a neighbouring solid.
  bool OnFace = true;
};

/// Where a moving sphere first touches a solid.
struct Impact {
  /// How far the sphere has come.
  FP Distance;
  FPVector3 Normal;
};

/// The straight path of a sphere; with radius 0, a line.
struct Path {
  static Path Along(const FPVector3& start, const FPVector3& move, FP radius) {
    return {start, move.Normalized(), move.Magnitude(), radius};
  }

  FPVector3 At(FP distance) const;
  Aabb Bounds() const { return Aabb::Around(Start, Radius).Union(Aabb::Around(At(Length), Radius)); }

  FPVector3 Start;
  FPVector3 Direction;
  FP Length;
  FP Radius;
};

Aabb BoundsOf(const Solid& solid);

Proximity Nearest(const Sphere& sphere, const FPVector3& point);
Proximity Nearest(const Solid& solid, const FPVector3& point);

/// Whether `point` is behind a triangle, which is open from that side. False for other solids.
bool IsBehind(const Solid& solid, const FPVector3& point);

/// The first touch along a path; at distance 0 when the sphere starts out touching.
std::optional<Impact> Sweep(const Solid& solid, const Path& path);

/// Where a probe meets a solid.
struct Touch {
  /// On the solid's surface, nearest to the probe.
  FPVector3 Point;
  /// Out of the solid, towards the probe.
  FPVector3 Normal;
};

/// Nothing when the two are apart. `probe_center` is the middle of `probe`. Triangles count from both sides.
std::optional<Touch> Overlap(const Solid& solid, const Solid& probe, const FPVector3& probe_center);

}  // namespace tandemere::lockstep::geometry
