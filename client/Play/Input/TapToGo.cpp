/*
 * Turns a confirmed tap into a raycast against the ground, and on a hit sends a command with that
 * point and shows a fading marker there. The command goes out first, and the marker doesn't wait
 * for an answer to it.
 */
#include "client/Play/Input/TapToGo.h"

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/ui/UiGroup.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::client {
namespace {

constexpr float kMarkerSeconds = 1.5f;

}  // namespace

void TapToGo::Describe(Fields<TapToGo>& fields) {
  fields.Required("tapCount", &TapToGo::tap_count_);
  fields.Required("groundLayers", &TapToGo::ground_layers_);
  fields.Required("tapLocationMarker", &TapToGo::tap_location_marker_);
  fields.Required("touchGestureProcessor", &TapToGo::processor_);
  fields.Injected(&TapToGo::cam_rig_);
  fields.Injected(&TapToGo::physics_);
  fields.Injected(&TapToGo::action_controller_);
}

void TapToGo::OnCreate() {
  tap_location_marker_->Alpha = 0;
  tapped_ = processor_->OnTapConfirmed.Subscribe(this, &TapToGo::HandleTap);
}

void TapToGo::HandleTap(int count, Vec2 pixel) {
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  // With a tap count of 1, a double tap arrives as a count of 2 and is ignored.
  if (count != tap_count_ || !game || !action_controller_->CanMove()) return;
  const auto hit = physics_->Raycast(cam_rig_->PrimaryCamera->ScreenToRay(pixel), kInfinity, ground_layers_);
  // A tap that misses the ground layers sends nothing and shows nothing.
  if (!hit) return;

  sim::SetNavPointCmd command;
  command.targetPos = runner::ToFPVector3(hit->Point);
  game->SendCommand(command);
  Start(ShowMarker(hit->Point, kMarkerSeconds));
}

Task<> TapToGo::ShowMarker(Vec3 point, float duration) {
  tap_location_marker_->Object().SetPosition(point);
  // Frame time sets the pace of the fade, not the number of frames: over 1.5 seconds, a frame of
  // 0.3 takes off 0.2.
  for (float alpha = 1; alpha > 0; alpha -= DeltaTime() / duration) {
    tap_location_marker_->Alpha = alpha;
    co_await NextFrame();
  }
  // The loop ends before it writes the last value, so the marker would otherwise stay faintly
  // visible.
  tap_location_marker_->Alpha = 0;
}

}  // namespace tandemere::client
