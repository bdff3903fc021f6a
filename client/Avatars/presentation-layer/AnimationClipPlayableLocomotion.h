#pragma once

#include <array>

#include "client/Prelude.h"
#include "platform/engine/animation/AnimationGraph.h"

namespace tandemere::client {

class LocomotionAnimationSkin;

/// Blends standing, walking and running by the stick's speed and direction.
///
/// With the skin's cycle duration c, it walks at speed 0.5 / c and runs from 1 / c. The gaits go through
/// max(1, speed / c) × strideWalk / c cycles a second, and through more for a smaller avatar.
class AnimationClipPlayableLocomotion {
 public:
  /// Adds its nodes to the graph, as the source of one channel of `target_mixer`.
  AnimationClipPlayableLocomotion(AnimationGraph& graph, MixerNode& target_mixer, int channel);

  void SetLocomotion(const LocomotionAnimationSkin& skin);
  void SetScale(float scale) { scale_ = scale; }
  /// In turns round the avatar: 0 is back, 0.25 right, 0.5 ahead and 0.75 left.
  void SetInputVelocityAngle(float input_forward_angle);
  void SetInputTargetSpeed(float input_target_speed);
  void SetTime(double time);

 private:
  /// Walking or running, with a clip for each of four directions.
  class Gait {
   public:
    /// Forward, left, backwards and right.
    using Clips = std::array<std::shared_ptr<const AnimationClip>, 4>;

    Gait(AnimationGraph& graph, MixerNode& speed_mixer, int input);
    void SetClips(const Clips& clips);
    void SetDirection(float angle);
    void SetCycles(double cycles);

   private:
    MixerNode& mixer_;
    std::array<ClipNode*, 4> nodes_{};
  };

  MixerNode& speed_mixer_;
  ClipNode& stand_;
  Gait walk_;
  Gait run_;

  float input_target_speed_ = 0;
  float scale_ = 0;
  float cycle_duration_ = 0;
  /// For each second of the local time.
  float cycles_per_second_ = 0;
  double last_world_time_ = 0;
  double local_time_ = 0;
};

}  // namespace tandemere::client
