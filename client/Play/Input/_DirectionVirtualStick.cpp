/*
 * Lets a stick steer while the local player controls an entity. Simulation events set the lock,
 * gestures keep the direction up to date whatever the lock says, and OnFrame writes that direction
 * when unlocked. Unlocking in the middle of a push therefore takes effect without a new touch.
 */
#include "client/Play/Input/_DirectionVirtualStick.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "platform/lockstep/session/SimGame.h"
#include "platform/runner/Dispatchers.h"
#include "simulation/model/events/ControllerEvents.h"

namespace tandemere::client {

void _DirectionVirtualStick::Describe(Fields<_DirectionVirtualStick>& fields) {
  fields.Inherit<VirtualStick>();
  fields.Authored("midPoint", &_DirectionVirtualStick::mid_point_);
  fields.Injected(&_DirectionVirtualStick::camera_rig_);
  fields.Injected(&_DirectionVirtualStick::events_);
}

void _DirectionVirtualStick::SetLocked(bool locked) {
  locked_ = locked;
  SetVisible(!locked);
}

void _DirectionVirtualStick::OnCreate() {
  subscriptions_ +=
      events_->Subscribe<sim::EventLocalPlayerControlledEntitySpawned>([this](const auto&) { SetLocked(false); });
  subscriptions_ +=
      events_->Subscribe<sim::EventLocalPlayerControlledEntityDespawned>([this](const auto&) { SetLocked(true); });
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerUpdated>([this](const auto& event) {
    // Asks the verified frame, so that a predicted entity doesn't unlock the stick.
    SetLocked(!event.PlayerController.HasControlledEntity(*event.Game->Frames().Verified));
  });
  VirtualStick::OnCreate();
  SetLocked(true);
}

void _DirectionVirtualStick::OnDestroy() {
  // The handlers capture this, so they go before the base class tears down.
  subscriptions_.Reset();
  VirtualStick::OnDestroy();
}

void _DirectionVirtualStick::OnFrame() {
  if (!locked_) Steer();
}

void _DirectionVirtualStick::HandleGestureContinued(Vec2 position, bool /*confirmed_non_tap*/) {
  PushTo(position, *camera_rig_->PrimaryCamera);
}

}  // namespace tandemere::client
