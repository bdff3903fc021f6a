#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Node.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

struct FieldContext;

/// The bones of a human figure, parents before children.
enum class HumanoidBone : uint8_t {
  // clang-format off
  Root, Hips, Spine, Chest, Neck, Head,
  LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
  RightShoulder, RightUpperArm, RightLowerArm, RightHand,
  LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
  RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
  // clang-format on
};
TD_ENUM_NAMES(HumanoidBone, Root, Hips, Spine, Chest, Neck, Head, LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
              RightShoulder, RightUpperArm, RightLowerArm, RightHand, LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
              RightUpperLeg, RightLowerLeg, RightFoot, RightToes)
inline constexpr size_t kHumanoidBoneCount = static_cast<size_t>(HumanoidBone::RightToes) + 1;

/// The regions that a mask turns on and off. `Root` is the root and the hips. An object that is no humanoid bone
/// belongs to the bone it hangs from (so fingers go with their arm), or else to `Body`.
enum class BodyPart : uint8_t { Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };
TD_ENUM_NAMES(BodyPart, Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg)

BodyPart PartOf(HumanoidBone bone);

/// The body parts that a layer may move.
class BodyMask {
 public:
  constexpr BodyMask(std::initializer_list<BodyPart> parts = {}) {
    for (const BodyPart part : parts) Add(part);
  }
  static constexpr BodyMask Everything() {
    BodyMask mask;
    mask.bits_ = ~0u;
    return mask;
  }

  constexpr void Add(BodyPart part) { bits_ |= Bit(part); }
  constexpr bool Has(BodyPart part) const { return (bits_ & Bit(part)) != 0; }
  bool operator==(const BodyMask&) const = default;

 private:
  static constexpr unsigned Bit(BodyPart part) { return 1u << static_cast<unsigned>(part); }

  unsigned bits_ = 0;
};

/// A list of parts, ["LeftArm", "RightArm"], or the path of a file that holds one.
void ReadField(const core::Node& node, BodyMask& mask, const FieldContext& context);

/// Says which objects of a skeleton are the humanoid bones; an asset, `{"bones": {"Hips": "pelvis"}}`. A bone that it
/// doesn't list goes by the bone's own name.
class HumanoidRig {
 public:
  HumanoidRig();
  static HumanoidRig Read(const core::Node& node);

  const std::string& ObjectName(HumanoidBone bone) const { return names_.at(static_cast<size_t>(bone)); }
  std::optional<HumanoidBone> FindBone(std::string_view object_name) const;

 private:
  std::array<std::string, kHumanoidBoneCount> names_;
};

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
