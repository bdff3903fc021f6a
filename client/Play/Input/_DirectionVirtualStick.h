#pragma once

#include "client/Play/Input/VirtualStick.h"

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::client {

class CameraRig;

/// The stick of the player-controller maps, which is locked while the local player controls no entity.
class _DirectionVirtualStick final : public VirtualStick {
 public:
  static void Describe(Fields<_DirectionVirtualStick>& fields);

  /// A locked stick is hidden and doesn't steer.
  void SetLocked(bool locked);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) override;

  CameraRig* camera_rig_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  bool locked_ = true;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
