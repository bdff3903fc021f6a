/*
 * Carries out the camera step of a frame. Groups go first, since followers read their spheres and
 * centre; virtual cameras then work out their shots; brains go last, pick the best camera on their
 * layers and copy its shot, or a blend towards it, to the real camera. Components enter and leave
 * the module's lists of raw pointers as they are enabled and disabled, and the order of those
 * lists settles ties. A brain keeps the shot it last showed, so that the next switch can blend
 * from there.
 */
#include "platform/engine/camera/VirtualCameras.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "platform/engine/render/Camera.h"

namespace tandemere::engine {

namespace {

/// The share of the way that is still left when the damping time is over.
constexpr float kDampedResidue = 0.01f;
constexpr float kMinGroupDistance = 1;
constexpr float kMinFramingSize = 0.01f;
constexpr float kMinFieldOfView = 1;

/// A member of a group as the camera sees it.
struct SeenMember {
  /// How far it reaches from the line of sight, with sideways reach counted as the height that the same view takes in.
  float Reach;
  /// How far it lies beyond the group's centre.
  float Depth;
};

// Dividing the sideways reach by the aspect lets a single vertical slope test both directions, so
// the aspect must not be 0.
SeenMember See(const TargetGroup::Sphere& member, const TargetGroup& group, const Shot& shot, float aspect) {
  const Vec3 offset = glm::conjugate(shot.Rotation) * (member.Center - group.Object().Position());
  return {std::max((std::abs(offset.x) + member.Radius) / aspect, std::abs(offset.y) + member.Radius), offset.z};
}

/// Null when the object has no group, or one with nothing to frame.
const TargetGroup* GroupOn(const SceneObject& target) {
  const auto* group = target.Get<TargetGroup>();
  // A disabled group has cleared its spheres, so its object is followed like a plain target, with
  // TargetOffset.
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
  following_ = false;
}

void VirtualCamera::OnDisable() { std::erase(GetEngine().Get<VirtualCameras>().cameras_, this); }

void VirtualCamera::Update(float aspect) {
  shot_ = {Object().Position(), Object().Rotation(), FieldOfView};
  auto* follower = Object().Get<FramingFollower>();
  const bool follows = Follow && follower && follower->IsEnabled();
  if (follows) {
    const Vec3 previous = shot_.Position;
    shot_ = follower->Frame(shot_, *Follow, aspect);
    if (following_) shot_.Position = follower->CatchUp(previous, shot_);
    Object().SetPosition(shot_.Position);
    follower->current_distance_ = glm::dot(follower->CenterOf(*Follow) - shot_.Position, Object().Forward());
  }
  // Losing the target or the follower resets this, so that following again starts with a jump
  // instead of a long damped move.
  following_ = follows;
  if (LookAt) {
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
    slope = std::max(slope, reach / std::max(CameraDistance + depth, kMinGroupDistance));
  }
  // At a CameraDistance of 40, a reach of 2 at depth 0 gives a slope of 0.05. A framing size of
  // 0.5 doubles it to 0.1, a half angle of about 5.7 degrees.
  const float half_angle = std::atan(slope / std::max(GroupFramingSize, kMinFramingSize));
  return std::max(2 * half_angle * kRadiansToDegrees, kMinFieldOfView);
}

Vec3 FramingFollower::CatchUp(Vec3 position, const Shot& wanted) const {
  Vec3 lag = glm::conjugate(wanted.Rotation) * (position - wanted.Position);
  for (int axis = 0; axis < 3; ++axis) {
    // After one full damping time a lag of 10 is down to 0.1. A damping of 0 or less removes the
    // lag at once and avoids the division.
    lag[axis] *= Damping[axis] > 0 ? std::pow(kDampedResidue, DeltaTime() / Damping[axis]) : 0;
  }
  return wanted.Position + wanted.Rotation * lag;
}

void TargetGroup::Member::Describe(Fields<Member>& fields) {
  fields.Required("target", &Member::Target);
  fields.Authored("weight", &Member::Weight);
  fields.Authored("radius", &Member::Radius);
}

void TargetGroup::Describe(Fields<TargetGroup>& fields) { fields.Authored("members", &TargetGroup::members_); }

void TargetGroup::OnEnable() { GetEngine().Get<VirtualCameras>().groups_.push_back(this); }

void TargetGroup::OnDisable() {
  std::erase(GetEngine().Get<VirtualCameras>().groups_, this);
  spheres_.clear();
}

void TargetGroup::Update() {
  spheres_.clear();
  // Past this filter the total and the heaviest weight are above 0, which both divisions below
  // rely on. With no member left, the object stays where it is and the group counts as absent.
  auto counted = members_ | std::views::filter([](const Member& member) { return member.Target && member.Weight > 0; });
  if (counted.empty()) return;

  Vec3 weighted_sum{0};
  float total_weight = 0;
  float heaviest = 0;
  for (const Member& member : counted) {
    weighted_sum += member.Target->Position() * member.Weight;
    total_weight += member.Weight;
    heaviest = std::max(heaviest, member.Weight);
  }
  const Vec3 average = weighted_sum / total_weight;

  // Weights of 1 at x = 0 and 0.5 at x = 6 average to x = 2. The lighter member has a share of
  // 0.5, so its sphere moves to 4 and its radius halves. With radii of 0, the box from 0 to 4 puts
  // the object at 2.
  Bounds bounds{average};
  for (const Member& member : counted) {
    const float share = member.Weight / heaviest;
    spheres_.push_back({Lerp(average, member.Target->Position(), share), member.Radius * share});
    bounds.Encapsulate(Bounds{spheres_.back().Center, Vec3(spheres_.back().Radius)});
  }
  Object().SetPosition(bounds.Center);
}

void CameraBrain::Describe(Fields<CameraBrain>& fields) {
  fields.Authored("blendSeconds", &CameraBrain::BlendSeconds);
  fields.Authored("blendCurve", &CameraBrain::BlendCurve);
  fields.Authored("layers", &CameraBrain::Layers);
}

void CameraBrain::OnEnable() {
  camera_ = &Object().Require<Camera>();
  GetEngine().Get<VirtualCameras>().brains_.push_back(this);
}

void CameraBrain::OnDisable() {
  std::erase(GetEngine().Get<VirtualCameras>().brains_, this);
  // Forgets the last shot, so the first camera after enabling again is cut to.
  SwitchTo(nullptr);
}

void CameraBrain::Update(VirtualCamera* best) {
  // A live_ that has become empty equals a null best, so the second test is what clears the old
  // shot and blend in that case.
  if (best != live_ || !best) SwitchTo(best);
  if (!best) return;
  shown_ = blend_ ? PlayBlend(best->CurrentShot()) : best->CurrentShot();
  Object().SetPose(shown_->Position, shown_->Rotation);
  camera_->FieldOfView = shown_->FieldOfView;
}

void CameraBrain::SwitchTo(VirtualCamera* camera) {
  if (camera && shown_ && BlendSeconds > 0) {
    // An interrupted blend was between cameras, so the new one starts from the last shown shot,
    // held still.
    VirtualCamera* source = blend_ ? nullptr : live_.Get();
    const Curve shape = BlendCurve.Keys().empty() ? Curve::EaseInOut(0, 0, 1, 1) : BlendCurve;
    blend_ = Blend{source, *shown_, shape, BlendSeconds};
  } else {
    blend_.reset();
    shown_.reset();
  }
  live_ = camera;
}

Shot CameraBrain::PlayBlend(const Shot& to) {
  // The time is added first, so a blend already moves in the frame that starts it: with a frame of
  // 0.25 s and a blend of 1 s, the curve is first read at 0.25.
  blend_->Elapsed += DeltaTime();
  if (blend_->Elapsed >= blend_->Seconds) {
    blend_.reset();
    return to;
  }
  // While the camera being left exists, its current shot is used, so it may go on moving; after
  // that, From keeps the last one.
  if (blend_->Source) blend_->From = blend_->Source->CurrentShot();
  const Shot& from = blend_->From;
  const float share = blend_->Shape.Evaluate(blend_->Elapsed / blend_->Seconds);
  return {Lerp(from.Position, to.Position, share), Slerp(from.Rotation, to.Rotation, share),
          Lerp(from.FieldOfView, to.FieldOfView, share)};
}

VirtualCameras::VirtualCameras(Engine& engine) : each_frame_(engine.At(Stage::Cameras, [this] { Update(); })) {}

void VirtualCameras::Update() {
  // Updating must not enable or disable any of these components, as that would change the list
  // being walked.
  for (TargetGroup* group : groups_) group->Update();
  // Cameras that aren't live keep following too, so that a blend heads for the right place from its first frame.
  for (VirtualCamera* camera : cameras_) camera->Update(AspectFor(*camera));
  for (CameraBrain* brain : brains_) brain->Update(BestFor(*brain));
}

float VirtualCameras::AspectFor(const VirtualCamera& camera) const {
  // Of the brains that heed the camera's layer, the one enabled last decides. The fallback of 1
  // gives See a usable divisor.
  for (const CameraBrain* brain : brains_ | std::views::reverse) {
    if (brain->Layers.Contains(camera.Object().Layer())) return brain->camera_->Aspect();
  }
  return 1;
}

VirtualCamera* VirtualCameras::BestFor(const CameraBrain& brain) const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras_) {
    // The list is in order of enabling, so >= lets the later of two equals win.
    if (brain.Layers.Contains(camera->Object().Layer()) && (!best || camera->Priority >= best->Priority)) best = camera;
  }
  return best;
}

void RegisterCamera(Engine& engine) {
  engine.Register<CameraBrain, FramingFollower, TargetGroup, VirtualCamera>();
  // The result isn't needed here; it is the module's constructor that hooks its Update to the
  // camera stage.
  engine.Get<VirtualCameras>();
}

}  // namespace tandemere::engine
