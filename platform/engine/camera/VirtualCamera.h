#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class TargetGroup;

/// What a camera shows: a world pose and a vertical field of view in degrees.
struct Shot {
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  float FieldOfView = 40;
};

/// A viewpoint that a `CameraBrain` may show: its object's pose, after it has followed and looked at its targets.
class VirtualCamera final : public Component {
 public:
  static void Describe(Fields<VirtualCamera>& fields);

  /// Read after the late hooks, so only the value that a frame ends with counts.
  int Priority = 10;
  /// Vertical, in degrees.
  float FieldOfView = 40;
  /// What the `FramingFollower` on the same object keeps in view.
  Handle<SceneObject> Follow;
  Handle<SceneObject> LookAt;
  /// From that target to the point looked at, in world space.
  Vec3 LookAtOffset{0};

  /// As of the last update.
  const Shot& CurrentShot() const { return shot_; }

 private:
  friend class VirtualCameras;

  void OnEnable() override;
  void OnDisable() override;
  void Update(float aspect);

  Shot shot_;
  /// False until it has been placed behind a target, which happens without damping.
  bool following_ = false;
};

/// How a follower makes a group fit the screen: by moving in and out, or by its field of view.
enum class GroupAdjustment : uint8_t { DollyOnly, ZoomOnly };
TD_ENUM_NAMES(GroupAdjustment, DollyOnly, ZoomOnly)

/// Moves the virtual camera on its object, without turning it, so that the follow target is in the middle of the view.
/// If that target has a `TargetGroup`, it frames the whole group.
class FramingFollower final : public Component {
 public:
  static void Describe(Fields<FramingFollower>& fields);

  /// How far behind its target the camera stood at the last update, which damping keeps apart from `CameraDistance`.
  float CurrentDistance() const { return current_distance_.value_or(CameraDistance); }

  float CameraDistance = 10;
  /// From the target to the point kept in the middle, in world space. Not used for groups.
  Vec3 TargetOffset{0};
  /// The seconds it takes to all but catch up, along the camera's right, up and forward.
  Vec3 Damping{1};

  /// The share of the screen's width or height that a group fills.
  float GroupFramingSize = 0.8f;
  GroupAdjustment Adjustment = GroupAdjustment::DollyOnly;
  /// How much nearer and further than `CameraDistance` a group may take the camera.
  float MaxDollyIn = 5000;
  float MaxDollyOut = 5000;

 private:
  friend class VirtualCamera;

  /// The shot that frames a target once the camera has caught up.
  Shot Frame(Shot shot, const SceneObject& target, float aspect) const;
  float DistanceToFit(const TargetGroup& group, const Shot& shot, float aspect) const;
  float FieldOfViewToFit(const TargetGroup& group, const Shot& shot, float aspect) const;
  Vec3 CatchUp(Vec3 position, const Shot& wanted) const;
  /// The point that is kept in the middle of the view.
  Vec3 CenterOf(const SceneObject& target) const;

  std::optional<float> current_distance_;
};

}  // namespace tandemere::engine
