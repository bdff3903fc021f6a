#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Humanoid.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
