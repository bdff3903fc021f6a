#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace tandemere::bake {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2 * kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// An axis-aligned box that grows to hold the points it is given.
struct Bounds {
  Vec3 Min{kInfinity};
  Vec3 Max{-kInfinity};

  void Add(Vec3 point) {
    Min = glm::min(Min, point);
    Max = glm::max(Max, point);
  }
  bool IsEmpty() const { return Min.x > Max.x; }
  Vec3 Size() const { return Max - Min; }
  Vec3 Centre() const { return (Min + Max) * 0.5f; }
};

/// Euler angles in degrees, applied about Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat rotation);

/// The rotation in a matrix that may also scale. A mirroring matrix is read as a rotation followed by a flip of x.
Quat RotationOf(const Mat4& matrix);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }

/// The unit vector along `vector`, or `fallback` when it has no length.
Vec3 Direction(Vec3 vector, Vec3 fallback = kUp);

/// Some unit vector at right angles to a unit vector.
Vec3 Perpendicular(Vec3 direction);

Vec3 NearestOnSegment(Vec3 point, Vec3 from, Vec3 to);

/// Reads evenly spaced stops at `position` (0 is the first, 1 the last), blending linearly between them.
template <class T>
T Ramp(std::span<const T> stops, float position) {
  const float scaled = glm::clamp(position, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
  const auto below = static_cast<size_t>(scaled);
  if (below + 1 >= stops.size()) return stops.back();
  const float share = scaled - static_cast<float>(below);
  return stops[below] * (1 - share) + stops[below + 1] * share;
}

/// The cubic from `from` at t = 0 to `to` at t = 1 that has the given slopes there.
template <class T>
T Hermite(T from, T from_slope, T to, T to_slope, float t) {
  const float rest = 1 - t;
  return (from * (1 + 2 * t) + from_slope * t) * rest * rest + (to * (3 - 2 * t) - to_slope * rest) * t * t;
}

/// Mixes two numbers into a new seed. All of the baker's randomness comes from here, so outputs are repeatable.
uint32_t MixSeed(uint32_t seed, uint32_t value);

/// A number from 0 up to 1 that depends on the seed alone.
float Random(uint32_t seed);

/// Smooth noise from -1 to 1 whose features are about one unit wide.
float Noise(Vec3 point, uint32_t seed);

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
