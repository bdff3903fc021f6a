/*
 * Sets the area that the simulation predicts, at each view update of the observed game, to a
 * sphere around the local player's view. The radius follows from the camera's distance, angle and
 * aspect. When there is no such view, or the component is disabled, the area goes back to the
 * whole map.
 */
#include "client/Avatars/PlayerInstances/CameraSimPredictionCulling.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {

void CameraSimPredictionCulling::Describe(Fields<CameraSimPredictionCulling>& fields) {
  fields.Authored("radiusMultiplier", &CameraSimPredictionCulling::radius_multiplier_);
  fields.Injected(&CameraSimPredictionCulling::entity_view_updater_);
  fields.Injected(&CameraSimPredictionCulling::callbacks_);
  fields.Injected(&CameraSimPredictionCulling::console_);
}

// At distance 10, 90 degrees and aspect 1.5 the height is 2 * 10 * tan(45°) = 20 and the width 30,
// so the answer is 30. Below an aspect of 1 the height wins.
float CameraSimPredictionCulling::VisibleExtent(float distance, float field_of_view, float aspect) {
  const float height = 2 * distance * std::tan(glm::radians(field_of_view / 2));
  return std::max(height, height * aspect);
}

void CameraSimPredictionCulling::OnCreate() {
  cam_rig_ = &Object().Require<CamRig>();
  // Kept while the component is disabled, or the command could not enable it again.
  command_ = console_->Add("simulation.prediction-culling enabled",
                           "Set CameraSimPredictionCulling enabled or disabled", this, &Component::SetEnabled);
}

void CameraSimPredictionCulling::OnEnable() {
  update_view_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto& callback) { UpdateArea(*callback.Game); },
      [this](const lockstep::SimGame* game) { return game == entity_view_updater_->ObservedGame(); });
}

void CameraSimPredictionCulling::OnDisable() {
  // Unsubscribes first, so that no later update narrows the area again.
  update_view_.Reset();
  ResetArea();
}

void CameraSimPredictionCulling::UpdateArea(lockstep::SimGame& game) const {
  const auto local = SimRunnerExtensions::TryGetLocalEntity(game, sim::Frame::Of(*game.Frames().Predicted));
  const runner::EntityView* view = local ? entity_view_updater_->GetView(local->Entity) : nullptr;
  if (!view) return ResetArea();
  const Camera& camera = *cam_rig_->PrimaryCamera;
  const Vec3 center = view->Object().Position();
  const float extent =
      VisibleExtent(glm::distance(camera.Object().Position(), center), camera.FieldOfView, camera.Aspect());
  // An extent of 30 with the default multiplier gives a radius of 45.
  game.SetPredictionArea(runner::ToFPVector3(center), runner::ToFP(radius_multiplier_ * extent));
}

void CameraSimPredictionCulling::ResetArea() const {
  // The updater may already be gone when this runs during teardown, and it may observe no game.
  lockstep::SimGame* game = entity_view_updater_ ? entity_view_updater_->ObservedGame() : nullptr;
  if (game) game->SetPredictionArea({}, game->Frames().Verified->Map().WorldSize);
}

}  // namespace tandemere::client
