#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Collider;
class VirtualCamera;
}  // namespace tandemere::engine

namespace tandemere::client {

/// Hands the view to an area's own camera while the local player is inside the trigger on its object.
class InteractableCameraChange final : public Component {
 public:
  static void Describe(Fields<InteractableCameraChange>& fields);

  /// Moves the area's camera back from where it was authored, a little less far than the rig's.
  void SetCameraDistanceShift(float shift);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleEntered(Collider& other);
  void HandleExited(Collider& other);

  Handle<VirtualCamera> this_area_camera_;
  Vec3 initial_position_{0};
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
