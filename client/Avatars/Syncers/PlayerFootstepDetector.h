#pragma once

#include <array>

#include "client/Avatars/VFXManager/VFXBank.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// Tells footfalls from the heights of two feet.
class PlayerFootstepDetector final : public Component {
 public:
  /// After whoever sets the ground position in the same frame.
  static constexpr int kOrder = 1;

  static void Describe(Fields<PlayerFootstepDetector>& fields) {
    fields.Authored("heightToTriggerFootstep", &PlayerFootstepDetector::height_to_trigger_footstep_);
    fields.Authored("heightToReleaseFootstep", &PlayerFootstepDetector::height_to_release_footstep_);
  }

  /// Both feet count as lifted. A null one is ignored.
  void Setup(SceneObject* left_foot, SceneObject* right_foot) { feet_ = {{{left_foot}, {right_foot}}}; }
  SceneObject* LeftFoot() const { return feet_[0].Transform; }
  /// What heights are measured from, in the world.
  void SetGroundPosition(Vec3 position) { ground_position_ = position; }

  /// With the foot's position in the world.
  Signal<Vec3> OnFootstep;

 private:
  struct Foot {
    Handle<SceneObject> Transform;
    bool IsPlanted = false;
  };

  void OnLate() override {
    for (Foot& foot : feet_) {
      if (foot.Transform) Check(foot);
    }
  }

  void Check(Foot& foot) {
    const Vec3 position = foot.Transform->Position();
    const float height = position.y - ground_position_.y;
    if (foot.IsPlanted) {
      foot.IsPlanted = height <= height_to_release_footstep_;
    } else if (height < height_to_trigger_footstep_) {
      foot.IsPlanted = true;
      OnFootstep.Raise(position);
    }
  }

  // The gap between the two keeps a foot from sounding twice in one step.
  float height_to_trigger_footstep_ = 0.025f;
  float height_to_release_footstep_ = 0.05f;
  Vec3 ground_position_{0};
  std::array<Foot, 2> feet_;
};

/// The effects of the player template.
class PlayerVFXEvents final : public Component {
 public:
  static void Describe(Fields<PlayerVFXEvents>& fields) { fields.Required("footstep", &PlayerVFXEvents::footstep_); }

  const VFXEventRef& Footstep() const { return footstep_; }

 private:
  VFXEventRef footstep_;
};

}  // namespace tandemere::client
