/*
 * Turns match events and simulation frames into the panels, camera effects, crown and music of a
 * match. OnCreate subscribes to the events, which start and stop two routines, one for the warm-up
 * seconds and one for the player count. CatchUp brings up the panel that fits a match already
 * under way. The music follows no event: each view update compares the verified frame with
 * is_playing_ost_ and fades in or out on a change.
 */
#include "client/Play/HexagonJump/HexagonJumpGameUI.h"

#include <cmath>

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Play/HexagonJump/HexagonVisualsUpdater.h"
#include "client/Play/HexagonJump/WarmupCountdown.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::client {
namespace {

/// With this much of the warm-up left, the countdown effect takes over from the panel.
constexpr float kCountdownSeconds = 3.5f;
constexpr float kMusicFadeSeconds = 0.25f;
constexpr char kCrownParent[] = "VFXParent";

/// Both are -1 while no game is running.
struct PlayerCount {
  int Remaining = -1;
  int Total = -1;
};

// Counts in the verified frame, so a mispredicted elimination never shows. With ten match players
// of whom four still play, it gives 4 of 10.
PlayerCount CountMatchPlayers() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return {};
  // Starts from 0, as the defaults of -1 would leave both counts one short.
  PlayerCount count{0, 0};
  for (const auto [entity, player] : verified->Frame.Filter<sim::MatchPlayer>()) {
    ++count.Total;
    if (player.Playing) ++count.Remaining;
  }
  return count;
}

}  // namespace

void HexagonJumpGameUI::Describe(Fields<HexagonJumpGameUI>& fields) {
  using Self = HexagonJumpGameUI;
  fields.Inherit<MatchDisplay>();
  fields.Required("waitingForPlayersGO", &Self::waiting_for_players_);
  fields.Required("matchWillStartInGO", &Self::match_will_start_in_);
  fields.Required("matchWillStartInText", &Self::match_will_start_in_text_);
  fields.Required("eliminatedPlayersGO", &Self::eliminated_players_);
  fields.Required("eliminatedPlayersAliveGO", &Self::eliminated_players_alive_);
  fields.Required("eliminatedPlayersTotalGO", &Self::eliminated_players_total_);
  fields.Required("matchCountdownVFX", &Self::match_countdown_vfx_);
  fields.Required("matchEndVFX", &Self::match_end_vfx_);
  fields.Required("playerEliminatedVFX", &Self::player_eliminated_vfx_);
  fields.Required("playerWonVFX", &Self::player_won_vfx_);
  fields.Required("crownVFXEvent", &Self::crown_vfx_event_);
  fields.Authored("crownVFXOffset", &Self::crown_vfx_offset_);
  fields.Required("ost", &Self::ost_);
  fields.Authored("pitchShift", &Self::pitch_shift_);
  fields.Authored("ostVolume", &Self::ost_volume_);
  fields.Injected(&Self::vfx_manager_);
  fields.Injected(&Self::entity_view_updater_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::callbacks_);
}

void HexagonJumpGameUI::OnCreate() {
  MatchDisplay::OnCreate();
  On<sim::EventOnMatchCreated>([this] { waiting_for_players_->SetActive(false); });
  On<sim::EventOnMatchDestroyed>([this] { OnMatchDestroyed(); });
  On<sim::EventOnMatchWarmupStarted>([this] { StartWarmup(); });
  On<sim::EventOnMatchWarmupEnded>([this] { EndWarmup(); });
  On<sim::EventOnMatchStarted>([this] { StartPlayerCount(); });
  On<sim::EventOnMatchEnded>([this] { OnMatchEnded(); });
  subscriptions_ += events_->Subscribe(this, &HexagonJumpGameUI::OnPlayerLost);
  subscriptions_ += events_->Subscribe(this, &HexagonJumpGameUI::OnPlayerWon);
  // The music also goes by the verified frame, so a prediction that is rolled back can't start or
  // stop it.
  subscriptions_ += callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto& update) { UpdateMusic(sim::Frame::Of(*update.Game->Frames().Verified)); });
}

// The clocks are tried in the order of warm-up, match and summary, and the waiting panel shows
// only when none of them exists. A warm-up that is past WarmupTeleportPlayers brings up no panel
// at all.
void HexagonJumpGameUI::CatchUp(const sim::Frame& verified) {
  if (verified.TryGetSingleton<sim::MatchWarmupTimeLeft>()) {
    const auto* match = verified.TryGetSingleton<sim::HexagonMatch>();
    if (match && match->State <= sim::HexagonMatchState::WarmupTeleportPlayers) StartWarmup();
  } else if (verified.TryGetSingleton<sim::MatchTimeLeft>()) {
    StartPlayerCount();
  } else if (!verified.TryGetSingleton<sim::MatchSummaryTimeLeft>()) {
    waiting_for_players_->SetActive(true);
  }
}

void HexagonJumpGameUI::OnMatchDestroyed() {
  StopWarmup();
  StopPlayerCount();
  // StopWarmup leaves the countdown effect alone, so one that is still showing has to be removed
  // here.
  if (countdown_vfx_) countdown_vfx_->Destroy();
}

void HexagonJumpGameUI::OnMatchEnded() {
  StopPlayerCount();
  ShowCameraEffect(match_end_vfx_);
}

void HexagonJumpGameUI::OnPlayerLost(const sim::EventOnHexagonGamePlayerLost& event) {
  // The event names whichever player lost, so the banner is kept to the device that player belongs
  // to.
  if (event.Game->PlayerIsLocal(event.playerRef)) ShowCameraEffect(player_eliminated_vfx_);
}

void HexagonJumpGameUI::OnPlayerWon(const sim::EventOnHexagonGamePlayerWon& event) {
  // Every device crowns the winner, but only the winner's own shows the banner.
  Crown(event.player);
  if (event.Game->PlayerIsLocal(event.playerRef)) ShowCameraEffect(player_won_vfx_);
}

// The panels.

void HexagonJumpGameUI::StartWarmup() {
  // Ends an earlier countdown first, or two routines would write to the same label.
  Stop(warmup_routine_);
  // Shown at once, so that the panel never comes back with the seconds that the last warm-up ended on.
  ShowWarmupSeconds(TimeLeft<sim::MatchWarmupTimeLeft>());
  match_will_start_in_->SetActive(true);
  warmup_routine_ = Start(CountDown());
}

void HexagonJumpGameUI::StopWarmup() {
  Stop(warmup_routine_);
  match_will_start_in_->SetActive(false);
}

void HexagonJumpGameUI::EndWarmup() {
  // Hides the panel but not the countdown effect, which plays on past the end of the warm-up.
  StopWarmup();
  // A device that was held up for the seconds of the countdown still sees the "GO!".
  if (!countdown_vfx_) ShowCountdown();
}

void HexagonJumpGameUI::ShowCountdown() {
  // The effect is kept so that EndWarmup can tell that it was shown and OnMatchDestroyed can cut
  // it short.
  countdown_vfx_ = &ShowCameraEffect(match_countdown_vfx_);
  match_will_start_in_->SetActive(false);
}

void HexagonJumpGameUI::ShowWarmupSeconds(std::optional<float> left) {
  // Time that has run below zero reads as 0, never as a negative number.
  match_will_start_in_text_->SetText(left ? std::to_string(std::max(RoundedSeconds(*left), 0)) : "");
}

// Keeps the panel's seconds up to date until 3.5 or fewer are left, then hands over to the effect:
// at 3.6 it goes on, at 3.5 it stops. StopWarmup can end it sooner, and then EndWarmup shows the
// effect if need be.
Task<> HexagonJumpGameUI::CountDown() {
  while (true) {
    co_await NextFrame();
    const std::optional<float> left = TimeLeft<sim::MatchWarmupTimeLeft>();
    // Going round again passes the wait at the top, so an unknown time never makes the loop spin
    // within a frame.
    if (!left) continue;
    ShowWarmupSeconds(*left);
    if (*left <= kCountdownSeconds) break;
    co_await NextFrame();
  }
  ShowCountdown();
}

void HexagonJumpGameUI::StartPlayerCount() {
  // As with the warm-up, a second start replaces the routine rather than adding one.
  Stop(player_count_routine_);
  eliminated_players_->SetActive(true);
  player_count_routine_ = Start(CountPlayers());
}

void HexagonJumpGameUI::StopPlayerCount() {
  Stop(player_count_routine_);
  eliminated_players_->SetActive(false);
}

// Has no end of its own and refreshes both labels each frame until StopPlayerCount stops it.
Task<> HexagonJumpGameUI::CountPlayers() {
  while (true) {
    const PlayerCount count = CountMatchPlayers();
    eliminated_players_alive_->SetText(std::to_string(count.Remaining));
    eliminated_players_total_->SetText(std::to_string(count.Total));
    co_await NextFrame();
  }
}

// The effects.

SceneObject& HexagonJumpGameUI::ShowCameraEffect(const TemplateRef& effect) const {
  // Placed on the primary camera's object, so that it stays in view as the camera moves.
  return effect->Instantiate(cam_rig_->PrimaryCamera->Object());
}

// Only one crown exists at a time, so the last one goes first, even if the new winner has no view
// to put one on.
void HexagonJumpGameUI::Crown(lockstep::EntityRef winner) {
  StopCrown();
  runner::EntityView* view = entity_view_updater_->GetView(winner);
  if (!view || !view->Object().Get<PlayerTuvletInstance>()) return;
  // The anchor stays on the view's object once it is made, so a later crown on the same object
  // reuses it, offset included.
  SceneObject* parent = view->Object().Find(kCrownParent);
  if (!parent) {
    parent = &view->Object().AddChild(kCrownParent);
    parent->SetLocalPosition(crown_vfx_offset_);
  }
  last_crown_ = OwnedEffect(*vfx_manager_, vfx_manager_->PlayVFXEvent(crown_vfx_event_, parent));
  // Views are pooled, and the next player to get this one has won nothing.
  winner_left_ = view->Destroyed.Subscribe([this](lockstep::SimGame&) { StopCrown(); });
}

// Ends the effect together with the subscription to the winner's view, so an old view's end can't
// take down a later crown.
void HexagonJumpGameUI::StopCrown() {
  last_crown_.Stop();
  winner_left_.Reset();
}

// The music.

int HexagonJumpGameUI::FinaleThreshold(int total_players) {
  // Rounds up by adding the divisor less one: 8 players give (8 + 1) / 2 = 4, 9 give (9 + 2) / 3 =
  // 3 and 10 give 4. The floor of 1 covers a round without players.
  const int divisor = total_players > 8 ? 3 : 2;
  return std::max((total_players + divisor - 1) / divisor, 1);
}

void HexagonJumpGameUI::UpdateMusic(const sim::Frame& verified) {
  const bool is_running = verified.TryGetSingleton<sim::MatchTimeLeft>();
  // Stores the new value and hands back the old in one step, so each change is seen once,
  // whichever way the method returns.
  const bool was_running = std::exchange(is_playing_ost_, is_running);
  if (!is_running) {
    if (was_running) FadeMusicOut();
    return;
  }
  if (!was_running) FadeMusicIn(verified);
  const PlayerCount count = CountMatchPlayers();
  // Comes after the fade-in, which sets the pitch back to 1, so a device that joins in the finale
  // speeds up at once. The pitch then holds until the next fade-in.
  if (count.Remaining <= FinaleThreshold(count.Total)) ost_->Pitch = pitch_shift_;
}

void HexagonJumpGameUI::FadeMusicIn(const sim::Frame& verified) {
  // By the match's clock, so that every device is at the same bar.
  const float elapsed = SecondsSince(verified.GetSingleton<sim::HexagonMatch>().StartedAt, verified);
  const float length = ost_->Clip() ? ost_->Clip()->Length() : 0;
  ost_->Pitch = 1;
  // The clip loops by the remainder: 130 seconds into a match, a 60 second clip starts at 10. A
  // missing or empty clip starts at 0, since fmod by zero gives no number.
  ost_->Seek(length > 0 ? std::fmod(elapsed, length) : 0);
  // A fade-out still under way would pull the volume against this fade.
  tween::KillAll(*ost_);
  tween::Field(*ost_, ost_->Volume, ost_volume_, kMusicFadeSeconds);
  ost_->Play();
}

void HexagonJumpGameUI::FadeMusicOut() {
  tween::KillAll(*ost_);
  // The source stops only once it is silent. The callback holds the source's handle instead of
  // this display.
  tween::Field(*ost_, ost_->Volume, 0, kMusicFadeSeconds).WhenDone([ost = ost_] { ost->Stop(); });
}

void RegisterHexagonJump(Engine& engine) {
  engine.Register<HexagonJumpGameUI, CameraEffect, HexagonVisualsUpdater, HexagonDataAsset, WarmupCountdown>();
}

}  // namespace tandemere::client
