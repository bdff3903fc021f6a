/*
 * Implements the vector, rotation, colour, random and curve functions that Math.h declares.
 * Rotations are built from AngleAxis, LookRotation and FromToRotation, which normalise their input
 * and fall back to the identity when it gives no direction. The random functions draw from one
 * generator per thread, so the order of calls decides what a seed yields. Curves are evaluated
 * from keys that must already be sorted by time.
 */
#include "platform/engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Text.h"

namespace tandemere::engine {

namespace {

constexpr float kShortest = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > kShortest ? vector / length : Vector(0);
}

template <class Vector>
Vector Shortened(Vector vector, float max_length) {
  const float length = glm::length(vector);
  // The second test prevents a division by zero when a zero vector meets a negative limit.
  return length > max_length && length > 0 ? vector * (max_length / length) : vector;
}

}  // namespace

Vec2 Normalized(Vec2 vector) { return UnitOrZero(vector); }
Vec3 Normalized(Vec3 vector) { return UnitOrZero(vector); }
Vec2 ClampLength(Vec2 vector, float max_length) { return Shortened(vector, max_length); }
Vec3 ClampLength(Vec3 vector, float max_length) { return Shortened(vector, max_length); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float max_distance) {
  // Returning the target itself within reach makes the motion end exactly there instead of
  // stepping past it.
  return glm::distance(current, target) <= max_distance ? target : current + Shortened(target - current, max_distance);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 unit_normal) { return vector - unit_normal * glm::dot(vector, unit_normal); }

float Angle(Vec3 from, Vec3 to) {
  // Both arguments grow with the product of the lengths, so neither vector needs normalising.
  // Adding 0 turns a negative zero into a positive one; otherwise atan2 could give 180 for a zero
  // vector.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to) + 0.f) * kRadiansToDegrees;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  // Sign gives 1 for zero, so opposite vectors read as +180.
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(Vec2 from, Vec2 to) { return SignedAngle(Vec3(from, 0), Vec3(to, 0), kForward); }

float Angle(Quat from, Quat to) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // stops rounding from making acos return NaN.
  return 2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.f)) * kRadiansToDegrees;
}

Quat Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const Mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  // The length of the forward axis's horizontal part, which nears zero when looking straight up or
  // down.
  const float level = std::hypot(axes[2].x, axes[2].z);
  Vec3 radians(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
  // Looking straight up or down, yaw and roll are one turn; give all of it to yaw.
  if (level < 1e-4f) radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
  // Negative angles wrap, so -90 becomes 270. Tiny ones snap to 0 first, or rounding noise just
  // below zero would read as almost 360.
  const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadiansToDegrees, 360); };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? kIdentity : glm::angleAxis(degrees * kDegreesToRadians, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  const Vec3 x = Normalized(glm::cross(up, z));
  // No sideways axis exists when `up` is parallel to `forward` or either is zero. The fallback
  // then ignores `up`, and gives the identity for a zero `forward`.
  if (x == kZero) return FromToRotation(kForward, z);
  return glm::quat_cast(Mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  if (from == kZero || to == kZero) return kIdentity;
  return Quat(from, to);
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  const Mat3 axes = glm::mat3_cast(rotation);
  // Each column is a rotated axis times its own scale, so scaling follows the object's axes, not
  // the world's.
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Color Color::FromHsv(float hue, float saturation, float value) {
  const auto channel = [&](float offset) {
    const float sector = Repeat(offset + hue * 6, 6);
    // With saturation 0 all three channels equal `value`, whatever the hue.
    return value - value * saturation * Clamp01(std::min(sector, 4 - sector));
  };
  return {channel(5), channel(3), channel(1), 1};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string digits(text.substr(1));
  if (digits.size() == 3) digits = {text[1], text[1], text[2], text[2], text[3], text[3]};
  if (digits.size() == 6) digits += "ff";
  const auto bytes = core::FromHex(digits);
  // Other lengths end here: "#ff88" holds only two bytes.
  if (!bytes || bytes->size() != 4) return std::nullopt;
  return FromBytes({(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]});
}

Color32 Color::ToBytes() const {
  // Rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128.
  const auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255)); };
  return {byte(R), byte(G), byte(B), byte(A)};
}

std::string Color::ToString() const {
  const Color32 c = ToBytes();
  return '#' + core::ToHex(std::array{c.R, c.G, c.B, c.A});
}

namespace {

std::mt19937& Generator() {
  // Each thread starts from its own random seed and needs no lock; seeding one leaves the others
  // unchanged.
  thread_local std::mt19937 generator(std::random_device{}());
  return generator;
}

Vec2 RandomOnCircle() {
  const float angle = RandomValue() * 2 * kPi;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is 1 - 2^-24 and
// never rounds up to 1.
float RandomValue() { return static_cast<float>(Generator()() >> 8) * 0x1p-24f; }

// The sum can still round up to `high`, as it can for 1 to 2.
float RandomRange(float low, float high) { return LerpUnclamped(low, high, RandomValue()); }

int RandomRange(int low, int high) {
  // The distribution includes both ends, hence high - 1: the range 0 to 3 yields 0, 1 or 2. An
  // empty range draws nothing from the generator.
  return low < high ? std::uniform_int_distribution(low, high - 1)(Generator()) : low;
}

Vec3 RandomOnSphere() {
  // Equal bands of height on a sphere have equal areas, so a uniform z with a uniform angle
  // spreads the points evenly.
  const float z = RandomRange(-1.f, 1.f);
  return {RandomOnCircle() * std::sqrt(1 - z * z), z};
}

Curve Curve::Linear(float start_time, float start_value, float end_time, float end_value) {
  // Keys at the same time get slope 0 rather than a division by zero.
  const float slope = end_time > start_time ? (end_value - start_value) / (end_time - start_time) : 0;
  return Curve({{start_time, start_value, 0, slope}, {end_time, end_value, slope, 0}});
}

Curve Curve::EaseInOut(float start_time, float start_value, float end_time, float end_value) {
  // Slopes default to 0, so the curve leaves and arrives flat: from 0,0 to 1,1 it gives 0.15625 at
  // time 0.25.
  return Curve({{start_time, start_value}, {end_time, end_value}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().Time)) return keys_.front().Value;
  if (time >= keys_.back().Time) return keys_.back().Value;
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::Time);
  const Key& from = *(next - 1);
  const float span = next->Time - from.Time;
  const float t = (time - from.Time) / span;
  const float rise = next->Value - from.Value;
  // A cubic Hermite segment, written as the straight line plus its bend.
  const float bend = (1 - t) * (from.OutSlope * span - rise) - t * (next->InSlope * span - rise);
  // The factor t * (1 - t) is zero at both ends, so the curve meets its keys whatever their
  // slopes.
  return from.Value + t * rise + t * (1 - t) * bend;
}

}  // namespace tandemere::engine
