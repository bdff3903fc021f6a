#include "client/Play/Fishing/FishingView.h"

#include "client/Play/Fishing/Fishing.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::client {

void FishingCamera::Describe(Fields<FishingCamera>& fields) {
  fields.Authored("pitch", &FishingCamera::pitch_);
  fields.Authored("sideAngle", &FishingCamera::side_angle_);
  fields.Authored("distance", &FishingCamera::distance_);
  fields.Authored("height", &FishingCamera::height_);
  fields.Authored("lingerSeconds", &FishingCamera::linger_seconds_);
  fields.Injected(&FishingCamera::events_);
}

void FishingCamera::OnEnable() {
  camera_ = &Object().Require<VirtualCamera>();
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCamera::OnHookPositionSet);
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCamera::OnFishingStateChanged);
}

void FishingCamera::OnHookPositionSet(const sim::EventFishingRodHookPositionSet& event) {
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  if (!local) return;
  const Vec3 player = runner::ToVec3(local->Frame.Get<lockstep::Transform3D>(local->Entity).Position);
  const Vec3 hook = runner::ToVec3(event.Position);

  // It stands on the rod's side, unless the other is clearly the shorter swing from the usual view along z.
  const float heading = SignedAngle(kForward, ProjectOnPlane(hook - player, kUp), kUp);
  const Quat view = Euler(pitch_, heading < -side_angle_ ? heading + side_angle_ : heading - side_angle_, 0);
  Object().SetPose((player + hook) / 2.f + kUp * height_ - view * kForward * distance_, view);
  StopAllRoutines();
  camera_->SetEnabled(true);
}

void FishingCamera::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  if (event.Fishing.State == sim::FishingState::Ended) Start(LetGo());
}

Task<> FishingCamera::LetGo() {
  const auto is_walking = [] {
    const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
    return !local || local->Frame.GetPlayerInput(local->Player.Slot()).Direction != lockstep::FPVector2();
  };
  co_await WaitUntil(is_walking).AtMost(linger_seconds_);
  camera_->SetEnabled(false);
}

namespace {

const sim::DrawFishingRod* FindLocalRod() {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  return local ? local->Frame.TryGet<sim::DrawFishingRod>(local->Entity) : nullptr;
}

}  // namespace

void FishingCanvasEnabler::Describe(Fields<FishingCanvasEnabler>& fields) {
  fields.Authored("canvas", &FishingCanvasEnabler::canvas_);
  fields.Injected(&FishingCanvasEnabler::events_);
}

void FishingCanvasEnabler::OnCreate() {
  if (!canvas_) canvas_ = &Object().Require<Canvas>();
  canvas_->SetEnabled(false);
  rod_changed_ = SubscribeLocal(*events_, this, &FishingCanvasEnabler::OnFishingRodStateChanged);
}

void FishingCanvasEnabler::OnStart() {
  if (!canvas_->IsEnabled()) Start(AdoptRodState());
}

void FishingCanvasEnabler::OnFishingRodStateChanged(const sim::EventFishingRodStateChanged& event) {
  StopAllRoutines();
  canvas_->SetEnabled(static_cast<bool>(event.IsDrawn));
}

Task<> FishingCanvasEnabler::AdoptRodState() {
  while (!FindLocalRod()) co_await NextFrame();
  canvas_->SetEnabled(static_cast<bool>(FindLocalRod()->Value));
}

}  // namespace tandemere::client
