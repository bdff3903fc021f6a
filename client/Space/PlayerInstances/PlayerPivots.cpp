/*
 * Places and turns the objects that hang on a player, once a frame in OnLate. The two billboard
 * pivots share one routine, which asks the subclass for an anchor on the avatar and then faces the
 * camera. The facing pivot only rolls, to show where the player looks relative to the camera.
 */
#include "client/Space/PlayerInstances/PlayerPivots.h"

#include "client/Avatars/Cameras/CamRig.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "client/Space/PlayerInstances/PlayerTuvletInstance.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client {

void BillboardPivot::Describe(Fields<BillboardPivot>& fields) {
  fields.Required("playerInstance", &BillboardPivot::player_instance_);
  fields.Authored("localOffset", &BillboardPivot::local_offset_);
  fields.Authored("zOffset", &BillboardPivot::z_offset_);
  fields.Injected(&BillboardPivot::cam_rig_);
}

void BillboardPivot::OnCreate() { view_ = player_instance_->Object().Get<PlayerTuvletInstance>(); }

void BillboardPivot::OnLate() {
  const SceneObject& camera = cam_rig_->PrimaryCamera->Object();
  // The model is asked for each time: it goes back to a pool, and from there to other players.
  TuvletInstance* avatar = view_ ? view_->TuvletInstance() : nullptr;
  // With no avatar or no head bone the pivot keeps its last position, but still turns to the
  // camera.
  if (const std::optional<Vec3> anchor = avatar ? Anchor(*avatar, local_offset_) : std::nullopt) {
    // A positive offset pushes the pivot away from the camera: anchor (0, 2, 0), camera (0, 2, 10)
    // and offset 0.5 give (0, 2, -0.5). A negative one brings it nearer.
    Object().SetPosition(*anchor - Normalized(camera.Position() - *anchor) * z_offset_);
  }
  // Must follow the move, as it reads the new position. Forward points away from the camera.
  Object().SetRotation(LookRotation(Object().Position() - camera.Position(), camera.Up()));
}

std::optional<Vec3> PlayerHeadBillboardPivot::Anchor(TuvletInstance& avatar, Vec3 offset) const {
  const SceneObject* head = avatar.Animator()->Bone(HumanoidBone::Head);
  if (!head) return std::nullopt;
  // The offset turns with the avatar's body, not the head bone, so a nod moves the pivot without
  // swinging the offset.
  return head->Position() + avatar.Object().Rotation() * offset;
}

std::optional<Vec3> PlayerTopBillboardPivot::Anchor(TuvletInstance& avatar, Vec3 offset) const {
  // For an upright avatar at height 1 that is 1.8 tall, an offset of 0.2 upward gives a height of
  // 3.
  return avatar.Object().Position() + avatar.Object().Rotation() * (kUp * avatar.Height() + offset);
}

void PlayerFacingPivot::Describe(Fields<PlayerFacingPivot>& fields) {
  fields.Required("playerInstance", &PlayerFacingPivot::player_instance_);
  fields.Injected(&PlayerFacingPivot::cam_rig_);
}

void PlayerFacingPivot::OnLate() {
  const Vec3 camera_forward = cam_rig_->PrimaryCamera->Object().Forward();
  // The angle is set afresh, not added, so it can't drift. A player facing the camera's way gives
  // 0; a signed angle of 90 gives a roll of -90.
  Object().SetLocalRotation(
      AngleAxis(-SignedAngle(camera_forward, player_instance_->Object().Forward(), kUp), kForward));
}

}  // namespace tandemere::client
