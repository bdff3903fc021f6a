/*
 * Blends standing, walking and running in two stages: each gait mixes four directional clips by
 * angle, and a speed mixer weighs the gaits against each other. The angle and speed setters change
 * weights, while SetTime advances one clock shared by both gaits, which keeps their strides in
 * step as weight moves between them. SetLocomotion supplies the cycle duration behind the speed
 * weights, so a new skin affects those only from the next SetInputTargetSpeed.
 */
#include "client/Avatars/presentation-layer/AnimationClipPlayableLocomotion.h"

#include "client/Avatars/presentation-layer/Skins.h"

namespace tandemere::client {
namespace {

enum SpeedInput { kStand, kWalk, kRun, kSpeedInputCount };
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

// The angle is a fraction of a turn from 0 to 1: 0.25 is right, 0.5 forwards, 0.75 left, and both
// 0 and 1 are backwards. Each weight reaches 0 a quarter turn from its own direction, so the four
// add up to 1: 0.625 gives half forwards and half leftwards.
void AnimationClipPlayableLocomotion::Gait::SetDirection(float angle) {
  mixer_.SetWeight(kForwards, Weight(1 - 4 * std::abs(angle - 0.5f)));
  mixer_.SetWeight(kLeftwards, Weight(1 - 4 * std::abs(angle - 0.75f)));
  mixer_.SetWeight(kBackwards, Weight(4 * std::abs(angle - 0.5f) - 1));
  mixer_.SetWeight(kRightwards, Weight(1 - 4 * std::abs(angle - 0.25f)));
}

// Scaling by each clip's length keeps clips of different lengths at the same phase: 1.25 cycles
// puts a 2-second clip at 2.5. Directions without a clip are skipped.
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
  speed_mixer_.SetWeight(kStand, 1);
  target_mixer.Connect(channel, speed_mixer_);
  target_mixer.SetWeight(channel, 1);
}

void AnimationClipPlayableLocomotion::SetLocomotion(const LocomotionAnimationSkin& skin) {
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
  // An effort of 0 stands, 0.5 walks and 1 or more runs, with linear blends between: 0.75 gives
  // walk and run half each.
  const float effort = cycle_duration_ * input_target_speed;
  speed_mixer_.SetWeight(kStand, Weight(1 - 2 * effort));
  speed_mixer_.SetWeight(kWalk, Weight(1 - 2 * std::abs(effort - 0.5f)));
  speed_mixer_.SetWeight(kRun, Weight(2 * effort - 1));
}

void AnimationClipPlayableLocomotion::SetTime(double time) {
  const double elapsed = time - std::exchange(last_world_time_, time);
  // The local time is a running sum, so one division by zero would spoil it for good.
  const float rate = cycle_duration_ == 0 ? 1 : std::fmax(input_target_speed_ / cycle_duration_, 1.f);
  if (scale_ != 0) local_time_ += elapsed * rate / scale_;

  stand_.SetTime(time);
  walk_.SetCycles(local_time_ * cycles_per_second_);
  run_.SetCycles(local_time_ * cycles_per_second_);
}

}  // namespace tandemere::client
