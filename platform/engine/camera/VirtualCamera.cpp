/*
 * Places a virtual camera for the frame: starting from its object's pose, an enabled follower
 * moves it back from the follow target, and then it is turned towards the look-at target. If the
 * follow target has a group, the follower fits the members' spheres into the view by distance or
 * by field of view. It reads the spheres and the position that the group's last update left, so
 * groups have to be updated first. Damping has no memory of its own beyond the object's position,
 * which is written back after the step.
 */
#include "platform/engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera/TargetGroup.h"
#include "platform/engine/camera/VirtualCameras.h"

namespace tandemere::engine {
namespace {

/// The share of the way that is still left when the damping time is over.
constexpr float kDampedResidue = 0.01f;
constexpr float kMinGroupDistance = 1;
// This floor and the next one keep the divisors in the two fitting methods above 0.
constexpr float kMinFramingSize = 0.01f;
constexpr float kMinFieldOfView = 1;

/// A member of a group as the camera sees it.
struct SeenMember {
  /// How far it reaches from the line of sight, with sideways reach counted as the height that the same view takes in.
  float Reach;
  /// How far it lies beyond the group's centre.
  float Depth;
};

// Turns the offset from the group's centre into the camera's axes: x right, y up, z forward. It
// needs only the shot's rotation, so it works before the distance is known. At an aspect of 2, a
// sideways reach of 4 counts as 2.
SeenMember See(const TargetGroup::Sphere& member, const TargetGroup& group, const Shot& shot, float aspect) {
  const Vec3 offset = glm::conjugate(shot.Rotation) * (member.Center - group.Object().Position());
  return {std::max((std::abs(offset.x) + member.Radius) / aspect, std::abs(offset.y) + member.Radius), offset.z};
}

/// Null when the object has no group, or one with nothing to frame.
const TargetGroup* GroupOn(const SceneObject& target) {
  const auto* group = target.Get<TargetGroup>();
  return group && !group->Spheres().empty() ? group : nullptr;
}

}  // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
  fields.Authored("priority", &VirtualCamera::Priority);
  fields.Authored("fieldOfView", &VirtualCamera::FieldOfView);
  fields.Authored("follow", &VirtualCamera::Follow);
  fields.Authored("lookAt", &VirtualCamera::LookAt);
  fields.Authored("lookAtOffset", &VirtualCamera::LookAtOffset);
}

void VirtualCamera::OnEnable() {
  GetEngine().Get<VirtualCameras>().cameras_.push_back(this);
  // Makes the first placement after enabling a jump instead of a damped move.
  following_ = false;
}

void VirtualCamera::OnDisable() { std::erase(GetEngine().Get<VirtualCameras>().cameras_, this); }

void VirtualCamera::Update(float aspect) {
  shot_ = {Object().Position(), Object().Rotation(), FieldOfView};
  auto* follower = Object().Get<FramingFollower>();
  const bool follows = Follow && follower && follower->IsEnabled();
  if (follows) {
    // Frame overwrites the position, and CatchUp needs the old one.
    const Vec3 previous = shot_.Position;
    shot_ = follower->Frame(shot_, *Follow, aspect);
    if (following_) shot_.Position = follower->CatchUp(previous, shot_);
    Object().SetPosition(shot_.Position);
    // Measured along the line of sight, before LookAt can turn the object.
    follower->current_distance_ = glm::dot(follower->CenterOf(*Follow) - shot_.Position, Object().Forward());
  }
  following_ = follows;
  if (LookAt) {
    // Turning comes after following because the direction depends on where the camera now stands.
    Object().LookAt(LookAt->Position() + LookAtOffset);
    shot_.Rotation = Object().Rotation();
  }
}

void FramingFollower::Describe(Fields<FramingFollower>& fields) {
  fields.Authored("cameraDistance", &FramingFollower::CameraDistance);
  fields.Authored("targetOffset", &FramingFollower::TargetOffset);
  fields.Authored("damping", &FramingFollower::Damping);
  fields.Authored("groupFramingSize", &FramingFollower::GroupFramingSize);
  fields.Authored("adjustment", &FramingFollower::Adjustment);
  fields.Authored("maxDollyIn", &FramingFollower::MaxDollyIn);
  fields.Authored("maxDollyOut", &FramingFollower::MaxDollyOut);
}

Shot FramingFollower::Frame(Shot shot, const SceneObject& target, float aspect) const {
  float distance = CameraDistance;
  const TargetGroup* group = GroupOn(target);
  if (group && Adjustment == GroupAdjustment::DollyOnly) {
    // With a CameraDistance of 40 and a MaxDollyOut of 6, a group that needs 50 gets 46.
    distance = Clamp(DistanceToFit(*group, shot, aspect), CameraDistance - MaxDollyIn, CameraDistance + MaxDollyOut);
  } else if (group) {
    shot.FieldOfView = FieldOfViewToFit(*group, shot, aspect);
  }
  shot.Position = CenterOf(target) - shot.Rotation * kForward * distance;
  return shot;
}

Vec3 FramingFollower::CenterOf(const SceneObject& target) const {
  return GroupOn(target) ? target.Position() : target.Position() + TargetOffset;
}

// A member fits when its reach is at most slope * (distance + depth). Solved for the distance, a
// reach of 2 at a depth of 1 with a slope of 0.05 needs 2 / 0.05 - 1 = 39. The most demanding
// member decides.
float FramingFollower::DistanceToFit(const TargetGroup& group, const Shot& shot, float aspect) const {
  const float half_angle = std::max(shot.FieldOfView, kMinFieldOfView) * kDegreesToRadians / 2;
  const float slope = std::tan(half_angle) * std::max(GroupFramingSize, kMinFramingSize);
  float distance = kMinGroupDistance;
  for (const TargetGroup::Sphere& member : group.Spheres()) {
    const auto [reach, depth] = See(member, group, shot, aspect);
    distance = std::max(distance, reach / slope - depth);
  }
  return distance;
}

float FramingFollower::FieldOfViewToFit(const TargetGroup& group, const Shot& shot, float aspect) const {
  float slope = 0;
  for (const TargetGroup::Sphere& member : group.Spheres()) {
    const auto [reach, depth] = See(member, group, shot, aspect);
    // The floor covers members level with the camera or behind it.
    slope = std::max(slope, reach / std::max(CameraDistance + depth, kMinGroupDistance));
  }
  const float half_angle = std::atan(slope / std::max(GroupFramingSize, kMinFramingSize));
  return std::max(2 * half_angle * kRadiansToDegrees, kMinFieldOfView);
}

Vec3 FramingFollower::CatchUp(Vec3 position, const Shot& wanted) const {
  Vec3 lag = glm::conjugate(wanted.Rotation) * (position - wanted.Position);
  for (int axis = 0; axis < 3; ++axis) {
    // The exponents of successive frames add up, so the result doesn't depend on the frame rate:
    // at a damping of 1, two frames of 0.25 s leave 0.01^0.5 = 0.1 of the lag.
    lag[axis] *= Damping[axis] > 0 ? std::pow(kDampedResidue, DeltaTime() / Damping[axis]) : 0;
  }
  return wanted.Position + wanted.Rotation * lag;
}

}  // namespace tandemere::engine
