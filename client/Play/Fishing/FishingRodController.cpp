/*
 * Draws one player's fishing line and moves the hook through casting, floating, fighting and
 * retrieving. Animation signals and simulation events, filtered to the player who holds the rod,
 * call SetLineState, which plays the effects of that change and starts a timed transition.
 * UpdateLinePositions then advances the transition through AdvanceTransition, which flies the hook
 * and ends casts and retrieves by itself when their time is up. The states share fishing_spot_: it
 * has to be set before a cast signal counts, and it is cleared when a retrieve ends. The line's
 * curve maths, the registration call and the console cheats follow at the end.
 */
#include "client/Play/Fishing/FishingRodController.h"

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Play/Fishing/Fishing.h"
#include "client/Play/Fishing/FishingCardDetailsController.h"
#include "client/Play/Fishing/FishingLeaderboard.h"
#include "client/Play/Fishing/FishingRodButtons.h"
#include "client/Play/Fishing/FishingView.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

lockstep::PlayerRef PlayerOf(const auto& event) { return event.Player; }
// This event keeps its player inside PlayerInfo. Overload resolution prefers this plain function
// to the template above, so RegisterToEvents can treat all events alike.
lockstep::PlayerRef PlayerOf(const sim::EventActionStateChanged& event) { return event.PlayerInfo.Player; }

}  // namespace

void FishingRodController::Describe(Fields<FishingRodController>& fields) {
  using Self = FishingRodController;
  fields.Authored("lineState", &Self::line_state_);
  // The hook, bones and renderer are used from OnCreate onwards without a null check, so the rod
  // cannot work without them.
  fields.Required("hook", &Self::hook_);
  fields.Required("fishAttachment", &Self::fish_attachment_);
  fields.Required("lineBones", &Self::line_bones_);
  fields.Required("lineRenderer", &Self::line_renderer_);

  fields.Required("fishingCastSignal", &Self::cast_signal_);
  fields.Required("fishingFightingSignal", &Self::fighting_signal_);
  fields.Required("fishingIdleOnWaterSignal", &Self::idle_on_water_signal_);
  fields.Required("fishingRetrieveSignal", &Self::retrieve_signal_);

  fields.Authored("FishFightingVFXEvent", &Self::fighting_vfx_);
  fields.Authored("FishIdleOnWaterVFXEvent", &Self::idle_on_water_vfx_);
  fields.Authored("FishRetrieveVFXEvent", &Self::retrieve_vfx_);
  fields.Authored("FishWaterHitVFXEvent", &Self::water_hit_vfx_);
  fields.Authored("FishExclamationVFXEvent", &Self::exclamation_vfx_);

  fields.Authored("Fishing_CastingAudioEvent", &Self::casting_audio_);
  fields.Authored("Fishing_LuringAudioEvent", &Self::luring_audio_);
  fields.Authored("Fishing_ReelingAudioEvent", &Self::reeling_audio_);
  fields.Authored("WaterSplash_DebatingAudioEvent", &Self::debating_splash_audio_);
  fields.Authored("WaterSplash_HeavyAudioEvent", &Self::heavy_splash_audio_);
  fields.Authored("WaterSplash_LightAudioEvent", &Self::light_splash_audio_);

  fields.Required("fishingRetrieveAction", &Self::retrieve_action_);

  // Read in OnCreate to size the renderer's points and again on each update; raising it in between
  // would make the curve's span run past the end of the buffer.
  fields.Authored("lineDivisions", &Self::line_divisions_);
  fields.Authored("curveMultiplier", &Self::curve_multiplier_);
  fields.Authored("hookFloatHeight", &Self::hook_float_height_);
  fields.Authored("fadeToIdleOnWaterSeconds", &Self::fade_to_idle_on_water_seconds_);
  fields.Authored("castingSeconds", &Self::casting_seconds_);
  fields.Authored("tensionedSeconds", &Self::tensioned_seconds_);
  fields.Authored("retrieveSeconds", &Self::retrieve_seconds_);
  fields.Authored("interruptedSeconds", &Self::interrupted_seconds_);
  fields.Authored("castingProperties", &Self::casting_properties_);
  fields.Authored("idleOnWaterProperties", &Self::idle_on_water_properties_);
  fields.Authored("tensionedProperties", &Self::tensioned_properties_);

  fields.Injected(&Self::vfx_manager_);
  fields.Injected(&Self::audio_manager_);
  fields.Injected(&Self::events_);
  fields.Injected(&Self::sim_assets_);
}

void FishingRodController::OnCreate() {
  InitializeHook();
  // Room for every bone but the last, then the curve's divisions, then the hook: 4 bones and 10
  // divisions give 3 + 10 + 1 = 14 points, the same as 4 + 10.
  line_renderer_->Positions.resize(line_bones_.size() + line_divisions_);
}

// Must run before the first cast, because OnIdle uses these values to put the hook back on the
// rod.
void FishingRodController::InitializeHook() {
  hook_initial_parent_ = hook_->Parent();
  hook_initial_position_ = hook_->LocalPosition();
  hook_initial_rotation_ = hook_->LocalRotation();
  hook_initial_scale_ = hook_->LocalScale();
}

void FishingRodController::OnEnable() {
  // The state is applied before the positions, so the line is drawn from a hook that is already in
  // its place.
  UpdateLineState();
  UpdateLinePositions();
  Start(InitializePlayerReference());
}

void FishingRodController::OnDisable() {
  // Also ends a wait for the player that has not finished; OnEnable starts a new one.
  StopAllRoutines();
  subscriptions_.Reset();
  StopWaterEffects();
  StopFishEffect();
}

void FishingRodController::OnDestroy() {
  // A hook that is out is no longer below the rod.
  if (hook_) hook_->Destroy();
}

// The rod's player.

Task<> FishingRodController::InitializePlayerReference() {
  while (!FindPlayer()) co_await NextFrame();
  // Nothing suspends between the loop's last check and this lookup, so it finds the same view and
  // is not null.
  player_tuvlet_instance_ = FindPlayer();
  RegisterToEvents();
}

// Climbs from the rod to the avatar that holds it, and from there to the player's view. Any
// missing link, or a view whose player is not yet valid, gives null, and the caller tries again on
// the next frame.
PlayerTuvletInstance* FishingRodController::FindPlayer() const {
  const auto* attachment = Object().GetInParents<TuvletInstanceReference>();
  const TuvletInstance* avatar = attachment ? attachment->Reference() : nullptr;
  const auto* link = avatar ? avatar->Object().Get<PlayerTuvletInstanceReference>() : nullptr;
  PlayerTuvletInstance* view = link ? link->Reference() : nullptr;
  return view && view->PlayerInstanceRef().IsValid() ? view : nullptr;
}

void FishingRodController::RegisterToEvents() {
  using Self = FishingRodController;
  subscriptions_ += player_tuvlet_instance_->OnSignalReceived.Subscribe(this, &Self::OnSignalReceivedHandler);

  // Deduces the event type from the handler's signature and drops events of other players. The
  // handler is captured by value because it is called long after this function has returned.
  const auto follow = [this]<class Event>(void (Self::*handler)(const Event&)) {
    subscriptions_ += events_->Subscribe<Event>([this, handler](const Event& event) {
      if (PlayerOf(event) == player_tuvlet_instance_->PlayerInstanceRef()) (this->*handler)(event);
    });
  };
  follow(&Self::OnFishingRodHookPositionSet);
  follow(&Self::OnFishingStateChanged);
  follow(&Self::OnFishCaught);
  follow(&Self::OnActionStateChanged);
  follow(&Self::OnFishingCancelledByMovement);
}

void FishingRodController::OnSignalReceivedHandler(const std::string& signal) {
  // Without a spot there is nowhere to cast to, and the states below read fishing_spot_ through
  // value(), which needs it set.
  if (!fishing_spot_) return;
  if (signal == cast_signal_) {
    SetLineState(LineState::Casting, casting_seconds_);
  } else if (signal == idle_on_water_signal_) {
    SetLineState(LineState::IdleOnWater, fade_to_idle_on_water_seconds_);
  } else if (signal == fighting_signal_) {
    SetLineState(LineState::Tensioned, tensioned_seconds_);
  } else if (signal == retrieve_signal_) {
    SetLineState(LineState::Retrieving, retrieve_seconds_);
  }
}

// Has to arrive before the cast signal, which is otherwise ignored.
void FishingRodController::OnFishingRodHookPositionSet(const sim::EventFishingRodHookPositionSet& event) {
  fishing_spot_ = runner::ToVec3(event.Position);
}

void FishingRodController::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  // Every change of state ends the mark over the head; only Luring puts up a new one.
  exclamation_effect_.Stop();
  if (event.Fishing.State != sim::FishingState::Luring) return;
  SceneObject* head = player_tuvlet_instance_->TuvletInstance()->Animator()->Bone(HumanoidBone::Head);
  exclamation_effect_ = OwnedEffect(*vfx_manager_, vfx_manager_->PlayVFXEvent(exclamation_vfx_, head));
}

// Only remembers which effect to show; OnStartRetrieving plays it when the line comes in. An
// unknown fish leaves it null, and the hook then returns without a catch.
void FishingRodController::OnFishCaught(const sim::EventFishCaught& event) {
  const auto fish = sim_assets_->FindClientAsset<FishDataAsset>(event.FishData->Path);
  fish_vfx_ = fish ? fish->FishVFXEvent : nullptr;
}

void FishingRodController::OnActionStateChanged(const sim::EventActionStateChanged& event) {
  const bool retrieving = event.ActionPerformer.CurrentState.Id == retrieve_action_->Guid();
  // Acts only when the retrieve action ends: the exchange stores the new value and gives back the
  // old one, so true followed by false passes, while false to true and true to true do not.
  if (std::exchange(was_retrieving_, retrieving) && !retrieving) SetLineState(LineState::Idle, interrupted_seconds_);
}

void FishingRodController::OnFishingCancelledByMovement(const sim::EventFishingCancelledByMovement&) {
  // From IdleOnWater or Tensioned this also plays the retrieve effects; from Casting it only
  // brings the hook back.
  if (fishing_spot_) SetLineState(LineState::Retrieving, interrupted_seconds_);
  idle_on_water_effect_.Stop();
  // Has to follow SetLineState, whose OnStartRetrieving may just have hung a fish on the hook.
  StopFishEffect();
}

// States.

void FishingRodController::SetLineState(LineState new_line_state, float transition_time) {
  using enum LineState;
  // Compares with line_state_ before it is overwritten, so these checks must stay above the
  // assignment. A pair that is not listed, such as Casting to Tensioned, changes state without any
  // effects.
  const auto goes = [&](LineState from, LineState to) { return line_state_ == from && new_line_state == to; };
  if (goes(Casting, IdleOnWater)) OnHookHitWater();
  if (goes(IdleOnWater, Tensioned)) OnStartFighting();
  if (goes(IdleOnWater, Retrieving) || goes(Tensioned, Retrieving)) OnStartRetrieving();
  if (goes(Retrieving, Idle)) OnEndRetrieving();

  // Both are set to the same value so that the remaining share starts at 1.
  transition_time_ = transition_time_left_ = transition_time;
  line_state_ = new_line_state;
  UpdateLineState();
}

void FishingRodController::UpdateLineState() {
  // The shape aimed for until now becomes the one to blend away from.
  previous_state_properties_ = current_state_properties_;
  switch (line_state_) {
    // Idle sets no shape of its own, so previous and current are equal and the line keeps its last
    // form.
    case LineState::Idle: OnIdle(); break;
    case LineState::Casting:
      current_state_properties_ = casting_properties_;
      OnCasting();
      break;
    case LineState::IdleOnWater: current_state_properties_ = idle_on_water_properties_; break;
    case LineState::Tensioned:
    case LineState::Retrieving: current_state_properties_ = tensioned_properties_; break;
  }
}

void FishingRodController::OnIdle() {
  StopWaterEffects();
  // The saved pose is relative to the original parent, so the hook has to be attached again before
  // the pose is set.
  hook_->SetParent(hook_initial_parent_);
  hook_->SetLocalPose(hook_initial_position_, hook_initial_rotation_, hook_initial_scale_);
}

void FishingRodController::OnCasting() {
  // Taken off the rod so that the avatar's swing does not drag the hook along in flight. OnIdle
  // attaches it again, and OnDestroy has to remove it separately.
  hook_->SetParent(nullptr);
  hook_->SetLocalScale(hook_initial_scale_);
  // Fixes the start of the flight; AdvanceTransition measures the whole arc from here even if the
  // rod moves on.
  cast_hook_position_ = hook_->Position();
  PlaySound(casting_audio_, cast_hook_position_);
}

void FishingRodController::OnHookHitWater() {
  const Vec3 spot = fishing_spot_.value();
  PlayAtSpot(water_hit_vfx_);
  idle_on_water_effect_.Stop();
  idle_on_water_effect_ = PlayAtSpot(idle_on_water_vfx_);
  PlaySound(light_splash_audio_, spot);
  PlaySound(luring_audio_, spot);
  // The hook looks straight down, which is parallel to the usual up direction, so forward is given
  // as up to keep the rotation defined.
  hook_->SetPose(spot + kUp * hook_float_height_, LookRotation(-kUp, kForward));
}

void FishingRodController::OnStartFighting() {
  // Must come before the new effect is stored, because it stops fighting_effect_ as well.
  StopWaterEffects();
  fighting_effect_ = PlayAtSpot(fighting_vfx_);
  PlaySound(debating_splash_audio_, fishing_spot_.value());
  PlaySound(reeling_audio_, fishing_spot_.value());
}

void FishingRodController::OnStartRetrieving() {
  StopWaterEffects();
  PlayAtSpot(retrieve_vfx_);
  PlaySound(heavy_splash_audio_, fishing_spot_.value());
  // Attached to the hook's fish attachment rather than the spot, so the catch travels with it.
  if (fish_vfx_) fish_effect_ = OwnedEffect(*vfx_manager_, vfx_manager_->PlayVFXEvent(fish_vfx_, fish_attachment_));
}

void FishingRodController::OnEndRetrieving() {
  StopFishEffect();
  // After a quick pull by walking away, the retrieve's own signal must not fetch the hook a second time.
  fishing_spot_.reset();
}

OwnedEffect FishingRodController::PlayAtSpot(const VFXEventRef& effect) const {
  return {*vfx_manager_, vfx_manager_->PlayVFXEvent(effect, {.Position = fishing_spot_}, 1, nullptr)};
}

void FishingRodController::PlaySound(const AudioEventRef& sound, Vec3 position) const {
  audio_manager_->PlayAudio(sound, {.Position = position});
}

// Includes the mark over the head, which has no meaning once the hook leaves the water.
void FishingRodController::StopWaterEffects() {
  idle_on_water_effect_.Stop();
  fighting_effect_.Stop();
  exclamation_effect_.Stop();
}

void FishingRodController::StopFishEffect() {
  fish_effect_.Stop();
  // Forgetting the fish keeps it from showing up again on the next retrieve.
  fish_vfx_ = nullptr;
}

// The line.

void FishingRodController::UpdateLinePositions() {
  // Needs at least one bone: with none, the index wraps round and at() throws.
  const Vec3 tip = line_bones_.at(line_bones_.size() - 1)->Position();
  // May move the hook, so it has to run before the hook's position is read below.
  const LineStateProperties shape = AdvanceTransition(tip);

  const std::span<Vec3> points = line_renderer_->Positions;
  const size_t along_rod = line_bones_.size() - 1;
  // Leaves out the last bone, the tip, because the curve's first point is already there.
  for (size_t i = 0; i < along_rod; ++i) points[i] = line_bones_[i]->Position();
  shape.Trace(tip, hook_->Position(), curve_multiplier_, points.subspan(along_rod, line_divisions_));
  // Trace stops one step short of its end, so the hook closes the line.
  points.back() = hook_->Position();
}

// Uses up one frame's time on each call, so calling it twice in a frame would double the speed of
// the transition.
LineStateProperties FishingRodController::AdvanceTransition(Vec3 tip) {
  // Also keeps a transition of zero seconds away from the division below.
  if (transition_time_left_ <= 0) {
    // Copied first because SetLineState replaces the current shape; this frame is still drawn with
    // the one just reached.
    const LineStateProperties settled = current_state_properties_;
    if (line_state_ == LineState::Retrieving) SetLineState(LineState::Idle, 0);
    // Lands the hook even if the idle signal has not come yet; a signal that comes earlier ends
    // the flight sooner.
    if (line_state_ == LineState::Casting) SetLineState(LineState::IdleOnWater, fade_to_idle_on_water_seconds_);
    return settled;
  }

  // Runs from 1 towards 0: with 0.2 of 0.5 seconds left it is 0.4. It is taken before the time is
  // reduced, so the first frame shows the very start.
  const float remaining = transition_time_left_ / transition_time_;
  transition_time_left_ -= DeltaTime();
  if (line_state_ == LineState::Retrieving) {
    // Follows the casting arc backwards: the share falls from 1 at the spot to near 0 at the tip.
    // The tip is read anew each frame, so the hook comes home even to a moving rod.
    const Vec3 point = casting_properties_.PointAt(tip, fishing_spot_.value(), curve_multiplier_, remaining);
    // It is pulled by its top, so the end with the catch trails.
    hook_->SetPose(point, LookRotation(point - hook_->Position()) * AngleAxis(180, kUp));
  } else if (line_state_ == LineState::Casting) {
    const Vec3 point =
        casting_properties_.PointAt(cast_hook_position_, fishing_spot_.value(), curve_multiplier_, 1 - remaining);
    // The direction comes from the hook's old position, so it has to be worked out before the pose
    // changes.
    hook_->SetPose(point, LookRotation(point - hook_->Position()));
  }
  // The remaining share belongs to the previous shape: a P1 going from 7 to 2 stands at 4 when 0.4
  // remains.
  return current_state_properties_.BlendedTowards(previous_state_properties_, remaining);
}

void RegisterFishing(Engine& engine) {
  engine.Register<FishDataAsset, FishingGameDataAsset>();
  engine.Register<FishingRodController, FishingCamera, FishingCommands>();
  engine.Register<FishingRodCastButton, FishingRodHookButton, FishingRodHookButtonAnimation, FishingRodReelButton>();
  engine.Register<FishingCanvasEnabler, FishingCastingProgressBar, FishingCatchingUIController>();
  engine.Register<FishingCardDetailsController, FishingLeaderboard, FishingLeaderboardRow>();
}

void LineStateProperties::Describe(Fields<LineStateProperties>& fields) {
  fields.Authored("p1", &LineStateProperties::P1);
  fields.Authored("p1Percentage", &LineStateProperties::P1Percentage);
  fields.Authored("p2", &LineStateProperties::P2);
  fields.Authored("p2Percentage", &LineStateProperties::P2Percentage);
  fields.Authored("clampMinHeight", &LineStateProperties::ClampMinHeight);
}

// A share of 0 gives this shape and 1 gives the other, apart from the clamp flag, which switches
// at once.
LineStateProperties LineStateProperties::BlendedTowards(const LineStateProperties& other, float share) const {
  return {Lerp(P1, other.P1, share), Lerp(P1Percentage, other.P1Percentage, share), Lerp(P2, other.P2, share),
          Lerp(P2Percentage, other.P2Percentage, share), ClampMinHeight};
}

Vec3 LineStateProperties::PointAt(Vec3 start, Vec3 end, float curve_multiplier, float t) const {
  // Unclamped, so a fraction below 0 or above 1 may place the control point beyond either end of
  // the line.
  const Vec3 first = LerpUnclamped(start, end, P1Percentage) + kUp * (P1 * curve_multiplier);
  const Vec3 second = LerpUnclamped(start, end, P2Percentage) + kUp * (P2 * curve_multiplier);
  return Bezier(start, first, second, end, t);
}

void LineStateProperties::Trace(Vec3 start, Vec3 end, float curve_multiplier, std::span<Vec3> points) const {
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = PointAt(start, end, curve_multiplier, static_cast<float>(i) / static_cast<float>(points.size()));
    // Raises only points that sag below the end; higher ones keep their height.
    if (ClampMinHeight) points[i].y = std::max(points[i].y, end.y);
  }
}

// The four weights add up to 1: t of 0 gives p0, t of 1 gives p3, and 0.5 weighs them 1/8, 3/8,
// 3/8 and 1/8.
Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

namespace {

#ifdef TD_FISHING_CHEATS
constexpr bool kCheats = true;
#else
constexpr bool kCheats = false;
#endif

// Works for any command with a Value that takes a bool, so each cheat needs only its command type.
template <class T>
void SendAddOrRemoveComponentCmd(bool value) {
  T command;
  command.Value = value;
  SimRunnerExtensions::SendIfPlaying(command);
}

}  // namespace

void FishingCommands::Describe(Fields<FishingCommands>& fields) { fields.Injected(&FishingCommands::console_); }

void FishingCommands::OnEnable() {
  // An ordinary condition, so the cheat commands are still compiled, and checked for errors, in
  // builds that leave them out.
  if (!kCheats) return;
  commands_ += console_->Add("fishing.auto-start-catching value", "Auto start a battle after casting.",
                             SendAddOrRemoveComponentCmd<sim::AutoStartCatchingFishCmd>);
  commands_ += console_->Add("fishing.auto-win value", "Auto win a battle.",
                             SendAddOrRemoveComponentCmd<sim::AutoWinFishingCmd>);
  commands_ += console_->Add("fishing.auto-lose value", "Auto lose a battle.",
                             SendAddOrRemoveComponentCmd<sim::AutoLoseFishingCmd>);
  commands_ +=
      console_->Add("fishing.infinite-battle value", "Remain fishing until this cheat is disabled (won't win or lose).",
                    SendAddOrRemoveComponentCmd<sim::InfiniteFishingCmd>);
  commands_ +=
      console_->Add("fishing.auto-play value", "Make the hook position auto follow the fish position (success area).",
                    SendAddOrRemoveComponentCmd<sim::AutoPlayFishingCmd>);
  // Takes no argument from the console, so the lambda supplies the value itself.
  commands_ += console_->Add("fishing.remove-all-cheats", "Remove all cheats for this player entity.",
                             [] { SendAddOrRemoveComponentCmd<sim::RemoveAllFishingCheatsCmd>(true); });
}

}  // namespace tandemere::client
