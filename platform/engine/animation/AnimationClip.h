#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/animation/Humanoid.h"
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

/// One value for each slot of an animator, laid out as `AnimatedProperty` says.
using Pose = std::vector<Vec4>;

/// One property of one object that some clip of an animator moves.
struct PoseSlot {
  AnimatedProperty Property;
  BodyPart Part;
};

/// A clip's channel and the slot it feeds.
struct BoundChannel {
  const AnimationChannel* Channel;
  uint32_t Slot;
};

/// How a blend goes onto the pose beneath it.
struct LayerSettings {
  float Weight = 1;
  BodyMask Mask = BodyMask::Everything();
  /// Adds each clip's difference from its own first frame, instead of replacing the pose.
  bool Additive = false;
};

/// The pose sampler: a weighted sum of clips, laid over a pose as one layer. Graphs, controllers and timelines all come
/// down to these. It reuses its memory.
///
/// Where a slot's weights add up to less than 1, as when some clip doesn't key it, the pose beneath makes up the rest.
class PoseBlend {
 public:
  /// Starts an empty blend. `slots` must stay as it is until `ApplyTo`.
  void Begin(std::span<const PoseSlot> slots, const LayerSettings& layer);
  /// `time` is seconds into the clip.
  void Add(std::span<const BoundChannel> channels, float time, float weight);
  /// Adds a whole pose that was built on top of `beneath`.
  void Add(const Pose& pose, const Pose& beneath, float weight);
  void ApplyTo(Pose& pose) const;

 private:
  struct Sum {
    Vec4 Value{0};
    float Weight = 0;
  };

  void Accumulate(uint32_t slot, const Vec4& value, float weight);

  std::span<const PoseSlot> slots_;
  LayerSettings layer_;
  std::vector<Sum> sums_;
};

/// Clips and signals laid out in time; an asset that a `TimelineDirector` plays. Times are seconds.
struct Timeline {
  struct Placement {
    std::shared_ptr<const AnimationClip> Clip;
    double Start = 0;
    double End = 0;
    /// How far into the clip it begins.
    double Offset = 0;
    double Speed = 1;
  };

  /// The clips of one animator, by start. Clips that overlap cross-fade; in a gap the clip before it holds.
  struct Track {
    std::string Name;
    std::vector<Placement> Clips;
    /// Outside the mask the animator's controller shows.
    BodyMask Mask = BodyMask::Everything();
    /// How long the animator takes to leave its previous pose when the track starts or stops.
    float FadeSeconds = 0;
  };

  struct Cue {
    double Time = 0;
    std::string Signal;
  };

  double Duration = 0;
  std::vector<Track> Tracks;
  /// By time.
  std::vector<Cue> Cues;
};

}  // namespace tandemere::engine
