/*
 * Steers once per frame and pushes the stick relative to the primary camera of the CamRig.
 */
#include "client/Play/Input/Runtime/DirectionVirtualStick.h"

#include "client/Avatars/Cameras/Runtime/CamRig.h"

namespace tandemere::client {

void DirectionVirtualStick::Describe(Fields<DirectionVirtualStick>& fields) {
  fields.Inherit<VirtualStick>();
  fields.Authored("midPt", &DirectionVirtualStick::mid_point_);
  fields.Injected(&DirectionVirtualStick::cam_rig_);
}

void DirectionVirtualStick::OnFrame() { Steer(); }

void DirectionVirtualStick::HandleGestureContinued(Vec2 position, bool confirmed_non_tap) {
  // Until the touch is known not to be a tap, its position is dropped.
  if (confirmed_non_tap) PushTo(position, *cam_rig_->PrimaryCamera);
}

}  // namespace tandemere::client
