#pragma once

#include "client/Prelude.h"
#include "platform/engine/animation/AnimationGraph.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
