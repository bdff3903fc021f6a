/*
 * Draws two fishing gauges for the local player, one for the progress of a cast and one for the
 * struggle with a hooked fish. An event that reports the catching state shows the second gauge and
 * sizes its success area for the fish at hand. In between, both gauges read the local predicted
 * entity frame by frame and draw what its components say. When a component they need is missing,
 * they leave the picture as it was.
 */
#include "client/Play/Fishing/FishingBars.h"

#include "client/Play/Fishing/Fishing.h"
#include "client/Session/SimRunnerExtensions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::client {
namespace {

using runner::ToFloat;

float Smooth(float x) { return SmoothStep(0, 1, x); }

/// Null between fish.
const sim::FishData* FindFish(const LocalEntity& local) {
  const auto* kind = local.Frame.TryGet<sim::FishDataReference>(local.Entity);
  return kind ? local.Frame.FindAsset(kind->Value) : nullptr;
}

}  // namespace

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
  // The event type is deduced from the handler's parameter, so changing a handler's signature
  // changes what it listens to. The subscription keeps a plain pointer to this component and must
  // not outlive it.
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCastingProgressBar::OnCastStarted);
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCastingProgressBar::OnCastFinished);
}

void FishingCastingProgressBar::OnFrame() {
  if (!canvas_->IsEnabled()) return;
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  const auto* cast = local ? local->Frame.TryGet<sim::FishingRodCastProgress>(local->Entity) : nullptr;
  if (cast) ShowProgress(ToFloat(sim::GetProgress(*cast, fishing_game_data_->Settings())));
}

void FishingCastingProgressBar::ResetBar() {
  ShowProgress(0);
  canvas_->SetEnabled(false);
}

// The fill is smoothed once and the colour three times, so the colour lags in the first half and
// leads in the second. With the usual cubic smoothstep, a progress of 0.25 fills about 0.16 of the
// bar but blends only about 0.01 of the ending colour.
void FishingCastingProgressBar::ShowProgress(float progress) {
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
  // Read before SetSuccessAreaWidth first changes it. Later widths are scaled from this one, so
  // they don't compound from fish to fish.
  original_success_area_width_ = success_area_->Width();
}

void FishingCatchingUIController::OnEnable() {
  state_changed_ = SubscribeLocal(*events_, this, &FishingCatchingUIController::OnFishingStateChanged);
}

void FishingCatchingUIController::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  const bool catching = event.Fishing.State == sim::FishingState::Catching;
  canvas_->SetEnabled(catching);
  const auto local = SimRunnerExtensions::TryGetLocalPredictedEntity();
  // The lookup is tried only while catching. Without a fish the canvas has still been switched,
  // but the fill and the width stay as they were.
  const sim::FishData* fish_data = catching && local ? FindFish(*local) : nullptr;
  if (!fish_data) return;
  ResetUI();
  SetSuccessAreaWidth(*fish_data);
}

void FishingCatchingUIController::SetSuccessAreaWidth(const sim::FishData& fish_data) {
  // The range reaches to either side of the midpoint, hence the doubling. A range of 0.15 on an
  // authored width of 200 gives an area 60 wide.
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

  // A stamina of zero would divide by zero, so the bar then shows empty. Otherwise 30 damage
  // against 120 stamina fills a quarter.
  UpdateProgressBar(fish_data->Stamina == 0 ? 0 : ToFloat(fish->Damage / fish_data->Stamina));
  SetSuccessAreaPosition(ToFloat(sim::GetMidPoint(*fish, *fish_data)));
  UpdateLurePosition(ToFloat(hook->Position));
}

void FishingCatchingUIController::SetSuccessAreaPosition(float place) {
  success_area_->Object().SetLocalPosition({AlongBar(place), 0, 0});
}

void FishingCatchingUIController::UpdateLurePosition(float place) {
  SceneObject& lure = lure_->Object();
  // Only x follows the hook; the lure keeps the height it already has.
  lure.SetLocalPosition({AlongBar(place), lure.LocalPosition().y, 0});
}

bool FishingCatchingUIController::IsLureHoveringBar() const {
  const float distance = lure_->Object().LocalPosition().x - success_area_->Object().LocalPosition().x;
  // Both places are local x positions, so the comparison holds only while the lure and the area
  // share one parent space. An area 60 wide counts the lure as inside up to and including 30 from
  // its centre.
  return std::abs(distance) <= success_area_->Width() / 2;
}

void FishingCatchingUIController::UpdateProgressBar(float value) {
  const bool hovering = IsLureHoveringBar();
  // The exchange stores the new answer and hands back the old one, so crossing the area's edge in
  // either direction restarts the colour blend.
  if (std::exchange(was_hovering_, hovering) != hovering) drift_ = 0;
  drift_ += progress_bar_speed_ * DeltaTime();

  progress_bar_fill_image_->SetFillAmount(value);
  // The blend sets out from the bar's own value and drifts to 1 while hovering, or to 0 while not.
  // With a value of 0.4 and the lure inside, it is 0.7 when the drift reaches one half.
  const float blend = SmoothStep(value, hovering ? 1.f : 0.f, drift_);
  progress_bar_color_image_->SetColor(Lerp(starting_color_, ending_color_, blend));
  success_area_image_->SetColor(hovering ? ending_color_ : starting_color_);
}

}  // namespace tandemere::client
