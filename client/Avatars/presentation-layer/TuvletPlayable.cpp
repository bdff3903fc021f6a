/*
 * Builds an avatar's animation graph and turns the time into weights and clip times for its nodes.
 * The setters only record clips, ramps and blend weights; the pose changes when
 * TuvletPlayable::SetTime passes the time to both faders and the locomotion and then evaluates the
 * graph. A fader works out its ramps once, when its clip changes, and samples them at each time it
 * is given. The locomotion instead keeps a running clock of its own, so that a change of speed
 * alters the pace of the steps without making them jump.
 */
#include "client/Avatars/presentation-layer/TuvletPlayable.h"

#include "client/Avatars/presentation-layer/Skins.h"

namespace tandemere::client {
namespace {

// The values serve as mixer channels and are in stacking order, so moving one changes what covers
// what.
enum BodyLayer { kBase, kTorso, kLegs, kBodyLayerCount };
enum ArmsLayer { kGaits, kOpenArms, kArmsLayerCount };

constexpr BodyMask kTorsoMask{BodyPart::Root, BodyPart::Body, BodyPart::Head, BodyPart::LeftArm, BodyPart::RightArm};
constexpr BodyMask kLegsMask{BodyPart::Root, BodyPart::LeftLeg, BodyPart::RightLeg};

/// When the arms-open clip has them fully open.
constexpr double kArmsOpenTime = 1;

}  // namespace

TuvletPlayable::TuvletPlayable(Animator& animator, std::shared_ptr<const AnimationClip> arms_open_clip,
                               BodyMask arms_mask)
    : graph_(animator),
      layer_mixer_(graph_.AddLayerMixer(kBodyLayerCount)),
      arms_mixer_(graph_.AddLayerMixer(kArmsLayerCount)),
      locomotion_(graph_, arms_mixer_, kGaits),
      standalone_torso_(graph_, layer_mixer_, kTorso),
      standalone_legs_(graph_, layer_mixer_, kLegs) {
  ClipNode& open_arms = graph_.AddClip(std::move(arms_open_clip));
  // Nothing sets this node's time again, so it holds one still pose, and SetArmsOpen decides how
  // much of it is added.
  open_arms.SetTime(kArmsOpenTime);
  arms_mixer_.Connect(kOpenArms, open_arms);
  // Being additive, the pose is laid on top of the gait, so the arms keep their swing while they
  // are held out.
  arms_mixer_.SetAdditive(kOpenArms, true);
  arms_mixer_.SetMask(kOpenArms, arms_mask);

  layer_mixer_.Connect(kBase, arms_mixer_);
  layer_mixer_.SetWeight(kBase, 1);
  layer_mixer_.SetMask(kTorso, kTorsoMask);
  layer_mixer_.SetMask(kLegs, kLegsMask);
  graph_.SetOutput(layer_mixer_);
}

// Without a skin, the starting time is when the fade-out begins and the speed goes unused.
void TuvletPlayable::SetStandaloneTorso(const StandaloneAnimationSkin* skin, double starting_time, float speed) {
  standalone_torso_.SetClip(skin ? skin->Clip : nullptr, starting_time, speed);
}

void TuvletPlayable::SetStandaloneLegs(const StandaloneAnimationSkin* skin, double starting_time, float speed) {
  standalone_legs_.SetClip(skin ? skin->Clip : nullptr, starting_time, speed);
}

void TuvletPlayable::SetArmsOpen(float arms_open) { arms_mixer_.SetWeight(kOpenArms, arms_open); }

void TuvletPlayable::SetTime(double time) {
  standalone_torso_.SetTime(time);
  standalone_legs_.SetTime(time);
  locomotion_.SetTime(time);
  // Evaluating last lets the pose use the weights and times just set; any earlier and it would lag
  // one call behind.
  graph_.Evaluate();
}

namespace {

// In seconds of clip time.
constexpr double kFadeIn = 0.2;
// Divided by the clip's speed to give real time: at speed 0.5 this fade lasts one second.
constexpr double kFadeOut = 0.5;

// Keeps the slope finite for a duration of 0, and turns the negative duration that a negative
// speed gives into a sudden change.
constexpr double kShortestFade = 1e-7;

enum FadeInput { kTarget, kLeftover, kFadeInputCount };

}  // namespace

// Of a number and a NaN, fmin and fmax give the number.
TransitionRamp::TransitionRamp(double fade_duration, double fade_start, bool back_fade)
    : slope_((back_fade ? -1 : 1) / std::fmax(fade_duration, kShortestFade)),
      offset_(-((back_fade ? fade_duration : 0) + fade_start) * slope_) {}

// The ramp is a straight line, clamped and then smoothed. Falling over 0.5 seconds from time 12,
// the slope is -2 and the offset 25, which gives 1 at 12, 0.5 at 12.25 and 0 at 12.5.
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
  // On null the target keeps its clip, start time and speed, so the clip plays on while its layer
  // fades out.
  if (fades_into_clip) target_ = {std::move(clip), starting_time, speed};
  if (!fades_out_of_clip) leftover_ = target_;
  target_node_.SetClip(target_.Clip);
  leftover_node_.SetClip(leftover_.Clip);
  // This must come after target_ is updated: a fade-in goes by the new clip's speed, a fade-out by
  // that of the clip still held.
  UpdateFadeAndMixRamps(starting_time, kFadeIn / target_.Speed, kFadeOut / target_.Speed, fades_into_clip,
                        fades_out_of_clip);
}

// A first clip raises the layer with the mix held at the target. A clip that follows another keeps
// the layer at 1 and raises the mix instead, so the layers below don't show through. Null after a
// clip lowers the layer, and null after null leaves it at 0.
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
  // Each node goes by its own start time and speed, so the leftover clip keeps moving while it is
  // mixed out.
  target_node_.SetTime(target_.ClipTime(time));
  leftover_node_.SetTime(leftover_.ClipTime(time));
}

namespace {

enum SpeedInput { kStand, kWalk, kRun, kSpeedInputCount };
// Indexes a gait's nodes and its Clips alike, so the lists in SetLocomotion must keep this order.
enum Direction { kForwards, kLeftwards, kBackwards, kRightwards, kDirectionCount };

/// Clamps to 0..1, where a NaN counts as 1.
float Weight(float value) { return std::fmax(std::fmin(value, 1.f), 0.f); }

}  // namespace

AnimationClipPlayableLocomotion::Gait::Gait(AnimationGraph& graph, MixerNode& speed_mixer, int input)
    : mixer_(graph.AddMixer(kDirectionCount)) {
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    nodes_[direction] = &graph.AddClip();
    mixer_.Connect(direction, *nodes_[direction]);
  }
  speed_mixer.Connect(input, mixer_);
}

void AnimationClipPlayableLocomotion::Gait::SetClips(const Clips& clips) {
  for (int direction = 0; direction < kDirectionCount; ++direction) nodes_[direction]->SetClip(clips[direction]);
}

void AnimationClipPlayableLocomotion::Gait::SetDirection(float angle) {
  mixer_.SetWeight(kForwards, Weight(1 - 4 * std::abs(angle - 0.5f)));
  mixer_.SetWeight(kLeftwards, Weight(1 - 4 * std::abs(angle - 0.75f)));
  // Back lies at both ends of the range, so it is measured by the distance from ahead: 0.05 and
  // 0.95 both give 0.8.
  mixer_.SetWeight(kBackwards, Weight(4 * std::abs(angle - 0.5f) - 1));
  mixer_.SetWeight(kRightwards, Weight(1 - 4 * std::abs(angle - 0.25f)));
}

// Counting in cycles keeps clips of different lengths in phase: 1.25 cycles of a 0.8 second clip
// is its time 1.0.
void AnimationClipPlayableLocomotion::Gait::SetCycles(double cycles) {
  for (ClipNode* node : nodes_) {
    if (node->Clip()) node->SetTime(cycles * node->Clip()->Length);
  }
}

AnimationClipPlayableLocomotion::AnimationClipPlayableLocomotion(AnimationGraph& graph, MixerNode& target_mixer,
                                                                 int channel)
    : speed_mixer_(graph.AddMixer(kSpeedInputCount)),
      stand_(graph.AddClip()),
      walk_(graph, speed_mixer_, kWalk),
      run_(graph, speed_mixer_, kRun) {
  speed_mixer_.Connect(kStand, stand_);
  // Full standing weight gives a pose before any input speed has been set.
  speed_mixer_.SetWeight(kStand, 1);
  target_mixer.Connect(channel, speed_mixer_);
  target_mixer.SetWeight(channel, 1);
}

void AnimationClipPlayableLocomotion::SetLocomotion(const LocomotionAnimationSkin& skin) {
  // The speed weights were worked out from the previous duration and hold until
  // SetInputTargetSpeed is called again.
  cycle_duration_ = skin.CycleDuration;
  cycles_per_second_ = cycle_duration_ == 0 ? 0 : skin.StrideWalk / cycle_duration_;
  stand_.SetClip(skin.Stand);
  walk_.SetClips({skin.WalkForward, skin.WalkLeft, skin.WalkBackwards, skin.WalkRight});
  run_.SetClips({skin.RunForward, skin.RunLeft, skin.RunBackwards, skin.RunRight});
}

void AnimationClipPlayableLocomotion::SetInputVelocityAngle(float input_forward_angle) {
  walk_.SetDirection(input_forward_angle);
  run_.SetDirection(input_forward_angle);
}

void AnimationClipPlayableLocomotion::SetInputTargetSpeed(float input_target_speed) {
  input_target_speed_ = input_target_speed;
  // An effort of 0 stands, 0.5 walks and 1 or more runs, with a blend in between: 0.75 is half
  // walk and half run.
  const float effort = cycle_duration_ * input_target_speed;
  speed_mixer_.SetWeight(kStand, Weight(1 - 2 * effort));
  speed_mixer_.SetWeight(kWalk, Weight(1 - 2 * std::abs(effort - 0.5f)));
  speed_mixer_.SetWeight(kRun, Weight(2 * effort - 1));
}

void AnimationClipPlayableLocomotion::SetTime(double time) {
  // The first call counts from time 0, and a time earlier than the last one winds the gait back.
  const double elapsed = time - std::exchange(last_world_time_, time);
  // The local time is a running sum, so one division by zero would spoil it for good.
  const float rate = cycle_duration_ == 0 ? 1 : std::fmax(input_target_speed_ / cycle_duration_, 1.f);
  // The scale is 0 until SetScale is called, and the gait's clock waits for it. At 0.92 the clock
  // runs about 1.087 times as fast, for the shorter steps of a smaller avatar.
  if (scale_ != 0) local_time_ += elapsed * rate / scale_;

  stand_.SetTime(time);
  // Walk and run get the same number of cycles, so their feet stay in step while the two are
  // blended.
  walk_.SetCycles(local_time_ * cycles_per_second_);
  run_.SetCycles(local_time_ * cycles_per_second_);
}

}  // namespace tandemere::client
