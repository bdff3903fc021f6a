#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class ClientPhysics;
class UiGroup;
}  // namespace tandemere::engine

namespace tandemere::client {

class CamRig;
class LocalUserActionController;
class TouchGestureProcessor;

/// Marks the ground under a tap, and asks the simulation to walk the local player there. No game mode accepts that
/// command, so the game drops it and nobody walks.
class TapToGo final : public Component {
 public:
  static void Describe(Fields<TapToGo>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { tapped_.Reset(); }

  void HandleTap(int count, Vec2 pixel);
  Task<> ShowMarker(Vec3 point, float duration);

  int tap_count_ = 1;
  LayerMask ground_layers_;
  Handle<UiGroup> tap_location_marker_;
  Handle<TouchGestureProcessor> processor_;

  CamRig* cam_rig_ = nullptr;
  ClientPhysics* physics_ = nullptr;
  LocalUserActionController* action_controller_ = nullptr;
  Subscription tapped_;
};

}  // namespace tandemere::client

namespace tandemere::engine {
class ClientPhysics;
}

namespace tandemere::client {

class CamRig;
class PopUpInteractionSystem;
class SpaceCustomizationRoomController;
class TouchGestureProcessor;

/// Routes a tap on the space: to a player or a party, whose pop-up it selects, or else to a prop. While the room is
/// being edited, taps go to its furniture instead.
class TapToSelectPopUpInteractable final : public Component {
 public:
  static constexpr size_t kMaxRaycastHits = 10;

  static void Describe(Fields<TapToSelectPopUpInteractable>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleTap(int count, Vec2 pixel);
  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);

  LayerMask interactable_layer_;
  Handle<TouchGestureProcessor> processor_;

  CamRig* cam_rig_ = nullptr;
  ClientPhysics* physics_ = nullptr;
  PopUpInteractionSystem* pop_ups_ = nullptr;
  SpaceCustomizationRoomController* room_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
