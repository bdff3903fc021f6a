#pragma once

#include <optional>
#include <variant>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

/// Every point within `Radius` of the segment from `A` to `B`; a sphere when the two coincide.
struct CapsuleShape {
  Vec3 A{0};
  Vec3 B{0};
  float Radius = 0;
};

/// A solid box, turned about its centre.
struct BoxShape {
  Vec3 Center{0};
  Vec3 HalfSize{0};
  Quat Rotation{1, 0, 0, 0};
};

/// A triangle that can be hit from both sides.
struct TriangleShape {
  Vec3 A{0};
  Vec3 B{0};
  Vec3 C{0};
};

/// A shape with an inside, in world space.
using Volume = std::variant<CapsuleShape, BoxShape>;

/// A sphere moving along a line; a ray when `Radius` is 0. `Direction` has length 1.
struct Sweep {
  Vec3 Origin{0};
  Vec3 Direction{0, 0, 1};
  float Radius = 0;
  float MaxDistance = 0;
};

/// Where a sweep first touches a shape. `Distance` is how far the sphere's centre travelled.
struct Contact {
  Vec3 Point{0};
  Vec3 Normal{0};
  float Distance = 0;
};

/// The first touch of a sweep. A sweep that starts inside a shape doesn't hit it.
std::optional<Contact> Cast(const Sweep& sweep, const Volume& volume);
std::optional<Contact> Cast(const Sweep& sweep, const TriangleShape& triangle);

/// Whether any part of a sweep, its start included, touches a box.
bool Reaches(const Sweep& sweep, const BoxShape& box);

bool Overlap(const Volume& a, const Volume& b);

}  // namespace tandemere::engine
