#pragma once

#include <array>

#include "client/Prelude.h"
#include "platform/engine/animation/AnimationGraph.h"

namespace tandemere::client {

class LocomotionAnimationSkin;
class StandaloneAnimationSkin;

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

/// A weight that moves smoothly between 0 and 1 over a span of time.
class TransitionRamp {
 public:
  static TransitionRamp One() { return {0, 1}; }
  static TransitionRamp Zero() { return {0, 0}; }
  /// Rises to 1 from `fade_start` on, or with `back_fade` falls to 0.
  TransitionRamp(double fade_duration, double fade_start, bool back_fade);

  float Sample(double time) const;
  static float Smoothify(float x) { return x * x * (3 - 2 * x); }

 private:
  TransitionRamp(double slope, double offset) : slope_(slope), offset_(offset) {}

  double slope_;
  double offset_;
};

/// Plays one clip at a time on a layer: it fades the layer in and out, and cross-fades from one clip to the next.
class AnimationClipPlayableFader {
 public:
  /// Adds its nodes to the graph, as the source of one channel of `target_mixer`.
  AnimationClipPlayableFader(AnimationGraph& graph, MixerNode& target_mixer, int channel);

  /// Null fades out what is playing.
  void SetClip(std::shared_ptr<const AnimationClip> clip, double starting_time, double speed);
  void SetTime(double time);

 private:
  struct Playback {
    std::shared_ptr<const AnimationClip> Clip;
    double StartTime = 0;
    double Speed = 1;

    double ClipTime(double time) const { return Speed * (time - StartTime); }
  };

  void UpdateFadeAndMixRamps(double start_time, double fade_in_duration, double fade_out_duration, bool fades_into_clip,
                             bool fades_out_of_clip);

  MixerNode& target_mixer_;
  int channel_;
  MixerNode& fade_mixer_;
  ClipNode& target_node_;
  ClipNode& leftover_node_;

  /// Whether the last call gave a clip. If not, `target_` is the one that is fading out.
  bool has_clip_ = false;
  Playback target_;
  Playback leftover_;
  /// From the leftover to the target.
  TransitionRamp mix_ramp_ = TransitionRamp::One();
  /// The weight of the whole layer.
  TransitionRamp fade_ramp_ = TransitionRamp::Zero();
};

/// One avatar's animation graph. From the bottom up it lays the gaits, the arms held clear of a wide body, a clip on
/// the torso and a clip on the legs. It moves only when it is given the time.
class TuvletPlayable {
 public:
  TuvletPlayable(Animator& animator, std::shared_ptr<const AnimationClip> arms_open_clip, BodyMask arms_mask);

  void SetLocomotion(const LocomotionAnimationSkin& skin) { locomotion_.SetLocomotion(skin); }
  /// No skin fades out what is playing.
  void SetStandaloneTorso(const StandaloneAnimationSkin* skin, double starting_time, float speed);
  void SetStandaloneLegs(const StandaloneAnimationSkin* skin, double starting_time, float speed);

  void SetScale(float scale) { locomotion_.SetScale(scale); }
  void SetInputVelocityAngle(float angle) { locomotion_.SetInputVelocityAngle(angle); }
  void SetInputTargetSpeed(float speed) { locomotion_.SetInputTargetSpeed(speed); }
  /// From 0 to 1.
  void SetArmsOpen(float arms_open);

  /// Poses the avatar.
  void SetTime(double time);

 private:
  AnimationGraph graph_;
  LayerMixerNode& layer_mixer_;
  LayerMixerNode& arms_mixer_;
  AnimationClipPlayableLocomotion locomotion_;
  AnimationClipPlayableFader standalone_torso_;
  AnimationClipPlayableFader standalone_legs_;
};

}  // namespace tandemere::client
