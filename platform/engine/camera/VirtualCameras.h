#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/scene/Engine.h"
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

/// Several objects for a camera to frame as one. After the late hooks it moves its own object to their centre, and
/// leaves that object's rotation alone.
class TargetGroup final : public Component {
 public:
  struct Member {
    static void Describe(Fields<Member>& fields);

    Handle<SceneObject> Target;
    /// A member lighter than the heaviest counts as that much nearer to the others; one of weight 0 doesn't count.
    float Weight = 1;
    float Radius = 0;
  };

  /// The room that a member takes up, in world space.
  struct Sphere {
    Vec3 Center;
    float Radius;
  };

  static void Describe(Fields<TargetGroup>& fields);

  void AddMember(SceneObject& target, float weight, float radius) { members_.push_back({&target, weight, radius}); }
  /// As of the last update.
  std::span<const Sphere> Spheres() const { return spheres_; }

 private:
  friend class VirtualCameras;

  void OnEnable() override;
  void OnDisable() override;
  void Update();

  std::vector<Member> members_;
  std::vector<Sphere> spheres_;
};

class Camera;

/// Makes the camera on its object show the enabled virtual camera of highest priority; of equals, the one enabled last.
class CameraBrain final : public Component {
 public:
  static void Describe(Fields<CameraBrain>& fields);

  /// As of the last update; during a blend, the one being blended to.
  VirtualCamera* LiveCamera() const { return live_; }
  bool IsBlending() const { return blend_.has_value(); }

  /// Both are read at the moment of a switch, so changing them doesn't disturb a blend. 0 seconds is a cut.
  float BlendSeconds = 2;
  /// From the share of the time to the share of the way.
  Curve BlendCurve = Curve::EaseInOut(0, 0, 1, 1);
  /// It heeds only the virtual cameras on these layers.
  LayerMask Layers = LayerMask::Everything();

 private:
  friend class VirtualCameras;

  struct Blend {
    /// The camera being left, which keeps `From` moving; empty when another blend was interrupted.
    Handle<VirtualCamera> Source;
    Shot From;
    Curve Shape;
    float Seconds = 0;
    float Elapsed = 0;
  };

  void OnEnable() override;
  void OnDisable() override;

  void Update(VirtualCamera* best);
  void SwitchTo(VirtualCamera* camera);
  Shot PlayBlend(const Shot& to);

  Handle<Camera> camera_;
  Handle<VirtualCamera> live_;
  std::optional<Shot> shown_;
  std::optional<Blend> blend_;
};

class CameraBrain;
class TargetGroup;
class VirtualCamera;

/// The module that, after the late hooks, updates the enabled target groups, then virtual cameras, then brains.
class VirtualCameras final : public Module {
 public:
  explicit VirtualCameras(Engine& engine);

 private:
  friend class CameraBrain;
  friend class TargetGroup;
  friend class VirtualCamera;

  void Update();
  /// Of the screen that the camera would be shown on.
  float AspectFor(const VirtualCamera& camera) const;
  VirtualCamera* BestFor(const CameraBrain& brain) const;

  // Each in the order of enabling.
  std::vector<TargetGroup*> groups_;
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  Subscription each_frame_;
};

}  // namespace tandemere::engine
