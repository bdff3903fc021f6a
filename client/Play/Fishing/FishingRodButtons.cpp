/*
 * Shows one of three buttons according to the state carried by each EventFishingStateChanged: cast
 * on Ended, hook on Idle or Luring, reel on Catching. Every button listens for itself and decides
 * only about itself, so the conditions in the three OnFishingStateChanged handlers must stay
 * disjoint for one button to show at a time. Input leaves by two routes: cast and hook send
 * commands to the simulation, while reel writes its held state into the shared input provider each
 * frame. The rings around the hook button are separate components that it starts and stops.
 */
#include "client/Play/Fishing/FishingRodButtons.h"

#include "client/Play/Fishing/Fishing.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/runner/EntityViewUpdater.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::client {
namespace {

using sim::FishingState;

// Staggers the rings: the first starts at once, the second after 0.4 seconds, the third after 0.8.
constexpr float kSecondsBetweenRings = 0.4f;
/// The share of its full size at which a ring starts over.
constexpr float kRingRestartShare = 0.9f;

bool HasSpot(const sim::FishingSpotDetector& detector) {
  return detector.State == sim::FishingSpotDetectorState::Found;
}

}  // namespace

void FishingRodButton::Describe(Fields<FishingRodButton>& fields) {
  fields.Authored("button", &FishingRodButton::button_);
  fields.Authored("backgroundImage", &FishingRodButton::background_image_);
  fields.Required("icon", &FishingRodButton::icon_);
  fields.Required("caption", &FishingRodButton::caption_);
  fields.Authored("startEnabled", &FishingRodButton::start_enabled_);
  fields.Injected(&FishingRodButton::events_);
}

// The fallbacks come first because SetShown and TrySetButtonInteractable use both handles without
// a check. The button then stays greyed out until an event or OnInstantiated enables it.
void FishingRodButton::OnCreate() {
  if (!button_) button_ = &Object().Require<UiButton>();
  if (!background_image_) background_image_ = &Object().Require<UiImage>();
  SetShown(start_enabled_);
  TrySetButtonInteractable(false);
}

// The icon is tinted by hand with the button's own colours so that both look enabled or disabled
// together. Returning the argument lets callers pass the same condition straight on to SetShown.
bool FishingRodButton::TrySetButtonInteractable(bool interactable) {
  button_->SetInteractable(interactable);
  icon_->SetColor(interactable ? button_->Colors.Normal : button_->Colors.Disabled);
  return interactable;
}

void FishingRodButton::SetShown(bool shown) {
  icon_->SetEnabled(shown);
  caption_->SetEnabled(shown);
  background_image_->SetEnabled(shown);
  button_->SetEnabled(shown);
}

void PulsingFishingRodButton::Describe(Fields<PulsingFishingRodButton>& fields) {
  fields.Inherit<FishingRodButton>();
  fields.Authored("duration", &PulsingFishingRodButton::duration_);
  fields.Authored("finalSize", &PulsingFishingRodButton::final_size_);
}

// Any running pulse is ended first, so the new one starts from full size and not from a
// half-swollen one. With the default size, two passes go from 1 to 1.2 and back to 1.
void PulsingFishingRodButton::StartPulse(int passes) {
  StopPulse();
  button_tween_ = tween::Scale(Button().Object(), Vec3(final_size_), duration_).Yoyo(passes);
}

void PulsingFishingRodButton::StopPulse() {
  button_tween_.Kill();
  // Killing the tween can leave the button at an in-between size, so the scale is put back here.
  Button().Object().SetLocalScale(kOne);
}

// Cast.

void FishingRodCastButton::Describe(Fields<FishingRodCastButton>& fields) {
  fields.Inherit<PulsingFishingRodButton>();
  fields.Required("entityView", &FishingRodCastButton::entity_view_);
}

void FishingRodCastButton::AddSubscriptions(Subscriptions& subscriptions) {
  subscriptions += SubscribeLocal(*events_, this, &FishingRodCastButton::OnSpotDetectorStateChanged);
  subscriptions += SubscribeLocal(*events_, this, &FishingRodCastButton::OnFishingStateChanged);
  subscriptions += entity_view_->Instantiated.Subscribe(this, &FishingRodCastButton::OnInstantiated);
}

// Reads the detector from the verified frame, since its last change may have been announced before
// this button was listening. Without a local entity or a detector the button stays as it was and
// does not pulse.
void FishingRodCastButton::OnInstantiated(lockstep::SimGame& game) {
  const auto local = SimRunnerExtensions::TryGetLocalEntity(game, sim::Frame::Of(*game.Frames().Verified));
  const auto* detector = local ? local->Frame.TryGet<sim::FishingSpotDetector>(local->Entity) : nullptr;
  if (!detector) return;
  TrySetButtonInteractable(HasSpot(*detector));
  StartPulse(2);
}

// Changes only whether the button can be pressed; showing and hiding it is left to
// OnFishingStateChanged.
void FishingRodCastButton::OnSpotDetectorStateChanged(const sim::EventFishingSpotDetectorStateChanged& event) {
  TrySetButtonInteractable(HasSpot(event.FishingSpotDetector));
}

void FishingRodCastButton::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  SetShown(TrySetButtonInteractable(event.Fishing.State == FishingState::Ended));
}

void FishingRodCastButton::SendCastProgress(bool enabled) const {
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  // A greyed-out button still receives pointer calls, so the check is made here before anything is
  // sent.
  if (!game || !Button().IsInteractable()) return;
  sim::SetFishingRodCastProgressCmd command;
  command.Enabled = enabled;
  game->SendCommand(command);
}

// Hook.

void FishingRodHookButton::Describe(Fields<FishingRodHookButton>& fields) {
  fields.Inherit<PulsingFishingRodButton>();
  fields.Authored("fishingRodHookButtonAnimations", &FishingRodHookButton::rings_);
  fields.Required("buttonImage", &FishingRodHookButton::button_image_);
  fields.Authored("mainColor", &FishingRodHookButton::main_color_);
  fields.Authored("hookedColor", &FishingRodHookButton::hooked_color_);
}

void FishingRodHookButton::OnCreate() {
  FishingRodButton::OnCreate();
  button_image_->SetColor(main_color_);
}

void FishingRodHookButton::AddSubscriptions(Subscriptions& subscriptions) {
  subscriptions += SubscribeLocal(*events_, this, &FishingRodHookButton::OnFishingStateChanged);
}

void FishingRodHookButton::Hook() { SimRunnerExtensions::SendIfPlaying(sim::FishingRodHookCmd()); }

void FishingRodHookButton::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  const bool biting = event.Fishing.State == FishingState::Luring;
  // In Idle the button is shown and can be pressed but stays still; only Luring adds the pulse,
  // the rings and the hooked colour.
  SetShown(TrySetButtonInteractable(biting || event.Fishing.State == FishingState::Idle));
  if (biting) {
    StartLuringAnimation();
  } else {
    StopLuringAnimation();
  }
}

void FishingRodHookButton::StartLuringAnimation() {
  button_image_->SetColor(hooked_color_);
  StartPulse(Tween::kForever);
  // A sequence that is still running is stopped first, or two would start the same rings out of
  // step.
  Stop(animate_luring_routine_);
  animate_luring_routine_ = Start(StartRings());
}

void FishingRodHookButton::StopLuringAnimation() {
  // Stopping the rings alone would not be enough: the routine could still start one that was
  // waiting for its turn.
  Stop(animate_luring_routine_);
  StopPulse();
  for (const auto& ring : rings_) ring->StopAnimation();
  button_image_->SetColor(main_color_);
}

// Only starts the rings. Each then repeats by itself in OnFrame until StopAnimation, long after
// this routine has ended.
Task<> FishingRodHookButton::StartRings() {
  for (const auto& ring : rings_) {
    ring->StartAnimation();
    co_await Delay(kSecondsBetweenRings);
  }
}

void FishingRodHookButtonAnimation::Describe(Fields<FishingRodHookButtonAnimation>& fields) {
  fields.Required("image", &FishingRodHookButtonAnimation::image_);
  fields.Authored("maxScale", &FishingRodHookButtonAnimation::max_scale_);
  fields.Authored("colorAnimSpeed", &FishingRodHookButtonAnimation::color_anim_speed_);
}

void FishingRodHookButtonAnimation::OnFrame() {
  if (!is_active_) return;
  ShowAt(time_ + DeltaTime() * (1 + color_anim_speed_));
  // Judged by scale, not time: with a maximum of 1.8 the ring restarts above 1.62, which it
  // reaches at a time of 0.775 with its alpha down to 0.225. A maximum below about 1.12 puts the
  // limit under or close to the starting scale of 1, so the ring would hardly grow.
  if (Object().LocalScale().x > kRingRestartShare * max_scale_) ShowAt(0);
}

// Serves both start and stop. Rewinding in either case means a ring never reappears at the size it
// was stopped at.
void FishingRodHookButtonAnimation::Restart(bool active) {
  ShowAt(0);
  is_active_ = active;
  image_->SetEnabled(active);
}

void FishingRodHookButtonAnimation::ShowAt(float time) {
  time_ = time;
  Object().SetLocalScale(Vec3(Lerp(1, max_scale_, time)));
  image_->SetColor(kWhite.WithAlpha(1 - Clamp01(time)));
}

// Reel.

void FishingRodReelButton::Describe(Fields<FishingRodReelButton>& fields) {
  fields.Inherit<FishingRodButton>();
  fields.Injected(&FishingRodReelButton::sim_input_provider_);
}

void FishingRodReelButton::AddSubscriptions(Subscriptions& subscriptions) {
  subscriptions += SubscribeLocal(*events_, this, &FishingRodReelButton::OnFishingStateChanged);
}

void FishingRodReelButton::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  SetShown(TrySetButtonInteractable(event.Fishing.State == FishingState::Catching));
}

// Written every frame, not just on a press, so that letting go also reaches the input.
void FishingRodReelButton::OnFrame() { sim_input_provider_->Button1 = is_pressed_; }

}  // namespace tandemere::client
