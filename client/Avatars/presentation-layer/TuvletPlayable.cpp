#include "client/Avatars/presentation-layer/TuvletPlayable.h"

#include "client/Avatars/presentation-layer/Skins.h"

namespace tandemere::client {
namespace {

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
  open_arms.SetTime(kArmsOpenTime);
  arms_mixer_.Connect(kOpenArms, open_arms);
  arms_mixer_.SetAdditive(kOpenArms, true);
  arms_mixer_.SetMask(kOpenArms, arms_mask);

  layer_mixer_.Connect(kBase, arms_mixer_);
  layer_mixer_.SetWeight(kBase, 1);
  layer_mixer_.SetMask(kTorso, kTorsoMask);
  layer_mixer_.SetMask(kLegs, kLegsMask);
  graph_.SetOutput(layer_mixer_);
}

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
  graph_.Evaluate();
}

}  // namespace tandemere::client
