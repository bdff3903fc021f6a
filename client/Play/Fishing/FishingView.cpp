/*
 * Shows the local player's fishing on their screen: a camera for the cast, the fishing canvas, the
 * charge of a cast and the fight with a fish. Handlers subscribed through SubscribeLocal answer
 * simulation events by switching a camera or canvas, while the OnFrame methods read components of
 * the predicted frame and move the bars. A rod that was already drawn is instead looked up in the
 * verified frame. Values flow one way, from the simulation's fixed point to floats, and nothing is
 * sent back.
 */
#include "client/Play/Fishing/FishingView.h"

#include "client/Play/Fishing/Fishing.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::client {
namespace {

using runner::ToFloat;

// Leaves 0, 0.5 and 1 where they are and eases between them; 0.25 becomes about 0.16.
float Smooth(float x) { return SmoothStep(0, 1, x); }

/// Null between fish.
const sim::FishData* FindFish(const LocalEntity& local) {
  const auto* kind = local.Frame.TryGet<sim::FishDataReference>(local.Entity);
  return kind ? local.Frame.FindAsset(kind->Value) : nullptr;
}

}  // namespace

void FishingCamera::Describe(Fields<FishingCamera>& fields) {
  fields.Authored("pitch", &FishingCamera::pitch_);
  fields.Authored("sideAngle", &FishingCamera::side_angle_);
  fields.Authored("distance", &FishingCamera::distance_);
  fields.Authored("height", &FishingCamera::height_);
  fields.Authored("lingerSeconds", &FishingCamera::linger_seconds_);
  fields.Injected(&FishingCamera::events_);
}

void FishingCamera::OnEnable() {
  // Looked up before subscribing, because both handlers lead to uses of camera_.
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
  // With the default side angle of 35, a cast straight along z gives a yaw of -35, a heading of 50
  // gives 15, and one of -50 gives -15. The other side is taken only below -35, so small headings
  // to either side of z keep the camera on the same side.
  const Quat view = Euler(pitch_, heading < -side_angle_ ? heading + side_angle_ : heading - side_angle_, 0);
  // Stepping back along the view's own forward keeps the point above the middle centred, whatever
  // the yaw. The pose is set once per event and doesn't follow the player afterwards.
  Object().SetPose((player + hook) / 2.f + kUp * height_ - view * kForward * distance_, view);
  // A LetGo still waiting from the last attempt would otherwise switch the camera off during this
  // one.
  StopAllRoutines();
  camera_->SetEnabled(true);
}

void FishingCamera::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  if (event.Fishing.State == sim::FishingState::Ended) Start(LetGo());
}

Task<> FishingCamera::LetGo() {
  const auto is_walking = [] {
    const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
    // A missing local entity counts as walking, so the wait doesn't hold on for a player who is
    // gone.
    return !local || local->Frame.GetPlayerInput(local->Player.Slot()).Direction != lockstep::FPVector2();
  };
  // Whichever comes first ends the wait: a step by the player or the linger time.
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
  // Resolved before anything else, as the handler and both routines of the start-up use the canvas
  // without checking it.
  if (!canvas_) canvas_ = &Object().Require<Canvas>();
  canvas_->SetEnabled(false);
  rod_changed_ = SubscribeLocal(*events_, this, &FishingCanvasEnabler::OnFishingRodStateChanged);
}

void FishingCanvasEnabler::OnStart() {
  // An event may already have shown the canvas since OnCreate, and then there is nothing to adopt.
  if (!canvas_->IsEnabled()) Start(AdoptRodState());
}

void FishingCanvasEnabler::OnFishingRodStateChanged(const sim::EventFishingRodStateChanged& event) {
  // The event is news, so the routine that waits for the component must not set the canvas after
  // it.
  StopAllRoutines();
  canvas_->SetEnabled(static_cast<bool>(event.IsDrawn));
}

Task<> FishingCanvasEnabler::AdoptRodState() {
  while (!FindLocalRod()) co_await NextFrame();
  // There is no co_await between the loop's last check and this lookup, so the rod it found is
  // still there.
  canvas_->SetEnabled(static_cast<bool>(FindLocalRod()->Value));
}

void FishingCastingProgressBar::Describe(Fields<FishingCastingProgressBar>& fields) {
  using Self = FishingCastingProgressBar;
  fields.Required("fishingGameData", &Self::fishing_game_data_);
  fields.Required("progressBarFill", &Self::progress_bar_fill_);
  fields.Required("canvas", &Self::canvas_);
  fields.Authored("startingColor", &Self::starting_color_);
  fields.Authored("endingColor", &Self::ending_color_);
  fields.Injected(&Self::events_);
}

void FishingCastingProgressBar::OnEnable() {
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCastingProgressBar::OnCastStarted);
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCastingProgressBar::OnCastFinished);
}

void FishingCastingProgressBar::OnFrame() {
  // The canvas doubles as the flag for a held cast: OnCastStarted enables it and ResetBar disables
  // it.
  if (!canvas_->IsEnabled()) return;
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  const auto* cast = local ? local->Frame.TryGet<sim::FishingRodCastProgress>(local->Entity) : nullptr;
  if (cast) ShowProgress(ToFloat(sim::GetProgress(*cast, fishing_game_data_->Settings())));
}

void FishingCastingProgressBar::ResetBar() {
  ShowProgress(0);
  canvas_->SetEnabled(false);
}

void FishingCastingProgressBar::ShowProgress(float progress) {
  // A progress of 0.25 fills about 0.16 of the bar, but moves the colour only about 0.01 of the
  // way.
  progress_bar_fill_->SetFillAmount(Smooth(progress));
  // Smoothed three times over, the colour turns quickly around the middle.
  progress_bar_fill_->SetColor(Lerp(starting_color_, ending_color_, Smooth(Smooth(Smooth(progress)))));
}

void FishingCatchingUIController::Describe(Fields<FishingCatchingUIController>& fields) {
  using Self = FishingCatchingUIController;
  fields.Required("canvas", &Self::canvas_);
  fields.Required("progressBarFillImage", &Self::progress_bar_fill_image_);
  fields.Required("progressBarColorImage", &Self::progress_bar_color_image_);
  fields.Required("successAreaImage", &Self::success_area_image_);
  fields.Required("successAreaRectTransform", &Self::success_area_);
  fields.Required("successAreaParentRectTransform", &Self::bar_);
  fields.Required("lureRectTransform", &Self::lure_);
  fields.Authored("startingColor", &Self::starting_color_);
  fields.Authored("endingColor", &Self::ending_color_);
  fields.Authored("progressBarSpeed", &Self::progress_bar_speed_);
  fields.Injected(&Self::events_);
}

void FishingCatchingUIController::OnCreate() {
  canvas_->SetEnabled(false);
  // Kept from before the first fight, because SetSuccessAreaWidth overwrites the width and would
  // otherwise scale an already scaled one.
  original_success_area_width_ = success_area_->Width();
}

void FishingCatchingUIController::OnEnable() {
  state_changed_ = SubscribeLocal(*events_, this, &FishingCatchingUIController::OnFishingStateChanged);
}

void FishingCatchingUIController::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  const bool catching = event.Fishing.State == sim::FishingState::Catching;
  canvas_->SetEnabled(catching);
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  const sim::FishData* fish_data = catching && local ? FindFish(*local) : nullptr;
  if (!fish_data) return;
  ResetUI();
  SetSuccessAreaWidth(*fish_data);
}

void FishingCatchingUIController::SetSuccessAreaWidth(const sim::FishData& fish_data) {
  // A TakeDamageRange of 0.1 gives a fifth of the authored width, and 0.5 gives all of it.
  success_area_->SetWidth(original_success_area_width_ * 2 * ToFloat(fish_data.TakeDamageRange));
}

void FishingCatchingUIController::ResetUI() {
  progress_bar_fill_image_->SetFillAmount(0);
  drift_ = 0;
}

void FishingCatchingUIController::OnFrame() {
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  if (!local) return;
  const auto* hook = local->Frame.TryGet<sim::FishingRodHook>(local->Entity);
  const auto* fish = local->Frame.TryGet<sim::HookedFish>(local->Entity);
  const sim::FishData* fish_data = FindFish(*local);
  if (!hook || !fish || !fish_data) return;

  // A stamina of 0 shows an empty gauge instead of dividing by zero. The gauge goes first, so its
  // hovering test reads the places that were set in the frame before.
  UpdateProgressBar(fish_data->Stamina == 0 ? 0 : ToFloat(fish->Damage / fish_data->Stamina));
  SetSuccessAreaPosition(ToFloat(sim::GetMidPoint(*fish, *fish_data)));
  UpdateLurePosition(ToFloat(hook->Position));
}

void FishingCatchingUIController::SetSuccessAreaPosition(float place) {
  // On a bar 400 wide, a place of 0.75 lies at x 100 and a place of 0 at -200.
  success_area_->Object().SetLocalPosition({AlongBar(place), 0, 0});
}

void FishingCatchingUIController::UpdateLurePosition(float place) {
  SceneObject& lure = lure_->Object();
  // The lure keeps its own height, while the success area is put on the bar's middle line.
  lure.SetLocalPosition({AlongBar(place), lure.LocalPosition().y, 0});
}

bool FishingCatchingUIController::IsLureHoveringBar() const {
  // Local positions compare only while both objects are laid out from the same origin. The lure
  // counts as a point, and the edges of the area belong to it.
  const float distance = lure_->Object().LocalPosition().x - success_area_->Object().LocalPosition().x;
  return std::abs(distance) <= success_area_->Width() / 2;
}

void FishingCatchingUIController::UpdateProgressBar(float value) {
  const bool hovering = IsLureHoveringBar();
  // The drift starts over when the lure enters or leaves, so the colour sets out from the gauge's
  // value again.
  if (std::exchange(was_hovering_, hovering) != hovering) drift_ = 0;
  drift_ += progress_bar_speed_ * DeltaTime();

  progress_bar_fill_image_->SetFillAmount(value);
  // At a value of 0.4 and a drift of 0.5, the blend is 0.7 while hovering and 0.2 while missing.
  // With a speed of 2 the drift takes half a second to reach 1.
  const float blend = SmoothStep(value, hovering ? 1.f : 0.f, drift_);
  progress_bar_color_image_->SetColor(Lerp(starting_color_, ending_color_, blend));
  success_area_image_->SetColor(hovering ? ending_color_ : starting_color_);
}

}  // namespace tandemere::client
