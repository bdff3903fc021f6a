#pragma once

#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/physics/geometry/Aabb.h"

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

}  // namespace tandemere::lockstep::geometry
