#pragma once

#include "client/Avatars/presentation-layer/AnimationClipPlayableFader.h"
#include "client/Avatars/presentation-layer/AnimationClipPlayableLocomotion.h"

namespace tandemere::client {

class StandaloneAnimationSkin;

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
