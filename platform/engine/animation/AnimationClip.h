#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

/// What a channel animates, and how its values are laid out in four floats.
enum class AnimatedProperty : uint8_t {
  /// Local x, y, z.
  Position,
  /// The local rotation's quaternion as x, y, z, w.
  Rotation,
  /// Local x, y, z.
  Scale,
  /// The object's active flag, on when x is above one half.
  Active,
  /// The opacity of the object's UI group, in x.
  Opacity,
  /// The weight of one blend shape from 0 to 100, in x.
  BlendShape,
};
TD_ENUM_NAMES(AnimatedProperty, Position, Rotation, Scale, Active, Opacity, BlendShape)

/// One animated property of one object.
struct AnimationTarget {
  /// The name of an object below the animator, or several joined by '/'; empty for the animator's own object.
  std::string Object;
  AnimatedProperty Property = AnimatedProperty::Position;
  /// The blend shape's name.
  std::string Shape;

  bool operator==(const AnimationTarget&) const = default;
};

/// The keys of one target. There is at least one, and their times ascend. Curves are flattened into keys at load, so
/// playback has only straight lines and steps to follow.
struct AnimationChannel {
  AnimationTarget Target;
  /// Holds each key until the next instead of moving towards it.
  bool Stepped = false;
  std::vector<float> Times;
  std::vector<Vec4> Values;

  /// Appends a key. Of a rotation's two quaternions it keeps the one nearer the previous key.
  void AddKey(float time, Vec4 value);
  /// The value at a time, held before the first key and after the last. A rotation comes back unnormalised.
  Vec4 Sample(float time) const;
};

/// Keyed motion of named objects; an asset read from glTF or JSON.
struct AnimationClip {
  std::string Name;
  /// Seconds.
  float Length = 0;
  bool Loops = false;
  std::vector<AnimationChannel> Channels;

  /// Brings any time into the clip: a looping clip repeats, any other holds its ends.
  float LocalTime(double time) const;
};

inline Vec4 PackRotation(const Quat& rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline Quat UnpackRotation(const Vec4& value) { return {value.w, value.x, value.y, value.z}; }

}  // namespace tandemere::engine
