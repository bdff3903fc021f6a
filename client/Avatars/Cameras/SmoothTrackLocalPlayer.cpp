/*
 * Springs its object towards the local player's position in each late update and, if so authored,
 * copies the primary camera's rotation.
 */
#include "client/Avatars/Cameras/SmoothTrackLocalPlayer.h"

#include "client/Avatars/Cameras/CamRig.h"
#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "client/Space/PlayerInstances/PlayerInstanceManager.h"

namespace tandemere::client {

void SmoothTrackLocalPlayer::Describe(Fields<SmoothTrackLocalPlayer>& fields) {
  fields.Authored("positionSmoothTime", &SmoothTrackLocalPlayer::position_smooth_time_);
  fields.Authored("copyMainCameraRotation", &SmoothTrackLocalPlayer::copy_main_camera_rotation_);
  fields.Injected(&SmoothTrackLocalPlayer::player_instance_manager_);
  fields.Injected(&SmoothTrackLocalPlayer::cam_rig_);
}

void SmoothTrackLocalPlayer::OnLate() {
  // Without a local player the last target stays, at first the object's own position from OnStart,
  // so the object doesn't run off to the origin.
  if (const PlayerInstance* player = player_instance_manager_->LocalPlayer()) target_ = player->Object().Position();
  // The spring keeps its speed in velocity_ from one frame to the next.
  Object().SetPosition(SpringTowards(Object().Position(), target_, velocity_, position_smooth_time_, DeltaTime()));
  if (copy_main_camera_rotation_) Object().SetRotation(cam_rig_->PrimaryCamera->Object().Rotation());
}

}  // namespace tandemere::client
