#pragma once

#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::client {

class CamRig;
class InjectingEntityViewUpdater;

/// Limits prediction to a sphere around the local player, somewhat larger than what the camera shows there. It sits
/// beside the CamRig; while it is disabled, the whole map is predicted.
class CameraSimPredictionCulling final : public Component {
 public:
  static void Describe(Fields<CameraSimPredictionCulling>& fields);

  /// The longer side of what a camera sees at that distance. The angle is vertical, in degrees.
  static float VisibleExtent(float distance, float field_of_view, float aspect);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { command_.Reset(); }
  void UpdateArea(lockstep::SimGame& game) const;
  void ResetArea() const;

  float radius_multiplier_ = 1.5f;
  Handle<CamRig> cam_rig_;
  Handle<InjectingEntityViewUpdater> entity_view_updater_;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  console::Console* console_ = nullptr;
  Subscription update_view_;
  Subscription command_;
};

}  // namespace tandemere::client
