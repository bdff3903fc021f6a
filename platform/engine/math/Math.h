#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Space is left-handed: x right, y up, z forward. Angles are in degrees; Euler angles apply z, then x, then y.
namespace tandemere::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// glm leaves default-constructed values uninitialised, so members need one of these.
inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

/// The unit vector, or zero for a vector shorter than 1e-5.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec2 ClampLength(Vec2 vector, float max_length);
Vec3 ClampLength(Vec3 vector, float max_length);
inline float SquaredLength(Vec2 vector) { return glm::dot(vector, vector); }
inline float SquaredLength(Vec3 vector) { return glm::dot(vector, vector); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float max_distance);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 unit_normal);

/// From 0 to 180; 0 when either vector is zero.
float Angle(Vec3 from, Vec3 to);
/// Positive when the turn is clockwise seen from the tip of `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Positive counter-clockwise.
float SignedAngle(Vec2 from, Vec2 to);
float Angle(Quat from, Quat to);

Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Each angle from 0 up to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z towards `forward`, keeping y as near to `up` as it can. The identity for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
/// Along the shorter arc; `t` is clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);

/// Scales, then rotates, then moves.
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
/// With the perspective divide.
inline Vec3 ProjectPoint(const Mat4& matrix, Vec3 point) {
  const Vec4 projected = matrix * Vec4(point, 1);
  return Vec3(projected) / projected.w;
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }

}  // namespace tandemere::engine

namespace tandemere::engine {

/// An axis-aligned box.
struct Bounds {
  Vec3 Center{0};
  /// Half the size.
  Vec3 Extents{0};

  static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  /// Of size zero, at the origin, when there are no points.
  static Bounds Around(std::span<const Vec3> points) {
    Vec3 min = points.empty() ? kZero : points.front(), max = min;
    for (const Vec3& point : points) {
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
    return FromCorners(min, max);
  }

  Vec3 Min() const { return Center - Extents; }
  Vec3 Max() const { return Center + Extents; }
  Vec3 Size() const { return Extents * 2.f; }
  Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
  bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }

  void Encapsulate(Vec3 point) { Encapsulate(Bounds{point, kZero}); }
  void Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }

  /// The box around this one after an affine transform.
  Bounds Transformed(const Mat4& matrix) const {
    const Vec4 reach =
        glm::abs(matrix[0]) * Extents.x + glm::abs(matrix[1]) * Extents.y + glm::abs(matrix[2]) * Extents.z;
    return {TransformPoint(matrix, Center), Vec3(reach)};
  }
};

}  // namespace tandemere::engine

namespace tandemere::engine {

/// A half-line with a unit direction.
struct Ray {
  Vec3 Origin{0};
  Vec3 Direction{0, 0, 1};

  Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// The points p with dot(Normal, p) + Distance = 0; the normal is a unit vector.
struct Plane {
  Vec3 Normal{0, 1, 0};
  float Distance = 0;

  static Plane Through(Vec3 point, Vec3 unit_normal) { return {unit_normal, -glm::dot(unit_normal, point)}; }

  /// Positive on the normal's side.
  float SignedDistance(Vec3 point) const { return glm::dot(Normal, point) + Distance; }
  /// How far along the ray the plane lies, unless the ray runs beside it or away from it.
  std::optional<float> Raycast(const Ray& ray) const {
    const float approach = glm::dot(Normal, ray.Direction);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    const float distance = -SignedDistance(ray.Origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
  }
};

}  // namespace tandemere::engine

namespace tandemere::engine {

/// An upright rectangle, given by its bottom-left corner and its size.
struct Rect {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {X, Y}; }
  Vec2 Max() const { return {X + Width, Y + Height}; }
  Vec2 Size() const { return {Width, Height}; }
  Vec2 Center() const { return Min() + Size() * 0.5f; }
  /// The left and bottom edges are inside, the right and top ones outside.
  bool Contains(Vec2 point) const {
    return point.x >= X && point.y >= Y && point.x < X + Width && point.y < Y + Height;
  }
  /// Of size zero when the two don't meet.
  Rect Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace tandemere::engine

namespace tandemere::engine {

/// An sRGB colour with a byte for each channel.
struct Color32 {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  uint8_t A = 255;

  bool operator==(const Color32&) const = default;
};

/// An sRGB colour with channels from 0 to 1 and straight alpha.
struct Color {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 1;

  static constexpr Color FromBytes(Color32 c) { return {c.R / 255.f, c.G / 255.f, c.B / 255.f, c.A / 255.f}; }
  static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
  /// All three from 0 to 1.
  static Color FromHsv(float hue, float saturation, float value);
  /// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);

  /// Clamped and rounded.
  Color32 ToBytes() const;
  Vec4 ToVec4() const { return {R, G, B, A}; }
  /// "#rrggbbaa".
  std::string ToString() const;
  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

  bool operator==(const Color&) const = default;
  constexpr Color operator+(const Color& o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
  constexpr Color operator-(const Color& o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
  constexpr Color operator*(const Color& o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
  constexpr Color operator*(float f) const { return {R * f, G * f, B * f, A * f}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace tandemere::engine

// Scalar helpers, and every small maths type in one include.
namespace tandemere::engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// NaN gives 0.
constexpr float Clamp01(float value) { return value > 0 ? std::min(value, 1.f) : 0; }
/// Unlike std::clamp, defined for crossed limits: the lower one is tested first.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : std::min(value, high); }
/// 1 for zero.
constexpr float Sign(float value) { return value < 0 ? -1.f : 1.f; }

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
inline float Lerp(float from, float to, float t) { return Lerp<float>(from, to, t); }

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float max_step) {
  return std::abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

/// Wraps into 0..length.
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

/// The shorter turn between two angles, above -180 and up to 180 degrees.
inline float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

/// Equal to about six digits.
inline bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

/// One step of a critically damped spring that reaches `target` in about `smooth_time` seconds and never overshoots.
template <class T>
T SpringTowards(const T& current, const T& target, T& velocity, float smooth_time, float delta_time) {
  const float stiffness = 2 / std::max(smooth_time, 1e-4f);
  const float decay = std::exp(-stiffness * delta_time);
  const T offset = current - target;
  const T push = (velocity + offset * stiffness) * delta_time;
  const T remaining = (offset + push) * decay;
  if (glm::dot(offset, remaining) < 0) {
    velocity = T(0);
    return target;
  }
  velocity = (velocity - push * stiffness) * decay;
  return target + remaining;
}

}  // namespace tandemere::engine

// Randomness for looks, sounds and seeds. It differs between devices, so what they must agree on has to be sent.
namespace tandemere::engine {

/// Makes what this thread draws from now on repeatable.
void SeedRandom(uint32_t seed);

/// From 0 up to 1.
float RandomValue();
float RandomRange(float low, float high);
/// From `low` up to but excluding `high`; `low` when the range is empty.
int RandomRange(int low, int high);
Vec3 RandomOnSphere();

}  // namespace tandemere::engine

namespace tandemere::engine {

/// A smooth function through keys, constant before the first and after the last.
///
/// Authored as a number (a constant), "linear" or "smooth" (from 0,0 to 1,1), or a list of keys: [time, value] joins
/// its neighbours in straight lines, [time, value, slope] and [time, value, in_slope, out_slope] bend.
class Curve {
 public:
  struct Key {
    float Time = 0;
    float Value = 0;
    float InSlope = 0;
    float OutSlope = 0;
  };

  Curve() = default;
  /// The keys must be in order of time.
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  static Curve Constant(float value) { return Curve({{0, value}}); }
  static Curve Linear(float start_time, float start_value, float end_time, float end_value);
  static Curve EaseInOut(float start_time, float start_value, float end_time, float end_value);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace tandemere::engine
