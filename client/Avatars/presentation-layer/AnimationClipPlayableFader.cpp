/*
 * Fades an animation layer in and out, and cross-fades between two clips, by means of two ramps.
 * SetClip moves the current playback to the leftover node, installs the new one and builds a ramp
 * for the layer's weight and one for the mix inside it. SetTime then samples both ramps and moves
 * both clips, so its times must be on the same clock as the starting time given to SetClip.
 */
#include "client/Avatars/presentation-layer/AnimationClipPlayableFader.h"

namespace tandemere::client {
namespace {

// In seconds of clip time.
constexpr double kFadeIn = 0.2;
constexpr double kFadeOut = 0.5;

constexpr double kShortestFade = 1e-7;

enum FadeInput { kTarget, kLeftover, kFadeInputCount };

}  // namespace

// Of a number and a NaN, fmin and fmax give the number.
TransitionRamp::TransitionRamp(double fade_duration, double fade_start, bool back_fade)
    : slope_((back_fade ? -1 : 1) / std::fmax(fade_duration, kShortestFade)),
      offset_(-((back_fade ? fade_duration : 0) + fade_start) * slope_) {}

// Clamped before smoothing, since the smoothing curve leaves 0..1 for inputs far outside that
// range. A fade of 0.2 that starts at 10 has slope 5 and offset -50, so time 10.05 gives 0.25,
// smoothed to about 0.156.
float TransitionRamp::Sample(double time) const {
  return Smoothify(static_cast<float>(std::fmax(std::fmin(slope_ * time + offset_, 1), 0)));
}

AnimationClipPlayableFader::AnimationClipPlayableFader(AnimationGraph& graph, MixerNode& target_mixer, int channel)
    : target_mixer_(target_mixer),
      channel_(channel),
      fade_mixer_(graph.AddMixer(kFadeInputCount)),
      target_node_(graph.AddClip()),
      leftover_node_(graph.AddClip()) {
  fade_mixer_.Connect(kTarget, target_node_);
  fade_mixer_.Connect(kLeftover, leftover_node_);
  target_mixer_.Connect(channel_, fade_mixer_);
}

void AnimationClipPlayableFader::SetClip(std::shared_ptr<const AnimationClip> clip, double starting_time,
                                         double speed) {
  const bool fades_into_clip = clip != nullptr;
  const bool fades_out_of_clip = std::exchange(has_clip_, fades_into_clip);
  // When only one clip is involved both nodes play it, so that the mix between them doesn't matter.
  leftover_ = target_;
  if (fades_into_clip) target_ = {std::move(clip), starting_time, speed};
  if (!fades_out_of_clip) leftover_ = target_;
  target_node_.SetClip(target_.Clip);
  leftover_node_.SetClip(leftover_.Clip);
  // Dividing by the speed turns clip time into time on the caller's clock: at speed 2 the fade-in
  // takes 0.1. When fading out, the target is still the old clip, so its own speed counts.
  UpdateFadeAndMixRamps(starting_time, kFadeIn / target_.Speed, kFadeOut / target_.Speed, fades_into_clip,
                        fades_out_of_clip);
}

void AnimationClipPlayableFader::UpdateFadeAndMixRamps(double start_time, double fade_in_duration,
                                                       double fade_out_duration, bool fades_into_clip,
                                                       bool fades_out_of_clip) {
  if (fades_into_clip) {
    const TransitionRamp rise(fade_in_duration, start_time, false);
    fade_ramp_ = fades_out_of_clip ? TransitionRamp::One() : rise;
    mix_ramp_ = fades_out_of_clip ? rise : TransitionRamp::One();
  } else {
    fade_ramp_ = fades_out_of_clip ? TransitionRamp(fade_out_duration, start_time, true) : TransitionRamp::Zero();
    mix_ramp_ = TransitionRamp::One();
  }
}

void AnimationClipPlayableFader::SetTime(double time) {
  const float mix = mix_ramp_.Sample(time);
  fade_mixer_.SetWeight(kTarget, mix);
  fade_mixer_.SetWeight(kLeftover, 1 - mix);
  target_mixer_.SetWeight(channel_, fade_ramp_.Sample(time));
  target_node_.SetTime(target_.ClipTime(time));
  leftover_node_.SetTime(leftover_.ClipTime(time));
}

}  // namespace tandemere::client
