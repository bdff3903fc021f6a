/*
 * Drives the tag mode's display from match events and the match's clock. Each phase event starts a
 * routine that waits or redraws once a frame while its phase has time left; a display that appears
 * in the middle of a match picks its routine from the verified frame instead. The routines share
 * the card, timer, countdown and loading message, so each one hides what the phase before may have
 * left. The leaderboard, tutorial and border marker are defined here as well, and RegisterTag
 * makes all these components known to the engine.
 */
#include "client/Play/Tag/TagGameUI.h"

#include <cmath>

#include "client/Play/Match/MatchDisplay.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::client {
namespace {

constexpr char YOU_WIN_TEXT[] = "You Win!";
constexpr char YOU_LOSE_TEXT[] = "You Lose!";
constexpr char GET_READY_TEXT[] = "Get Ready";
constexpr char GO_TEXT[] = "GO!";
constexpr char SEARCHING_FOR_PLAYERS_TEXT[] = "Searching for more players...";
constexpr char MATCH_IS_STARTING_TEXT[] = "Match is starting...";

// The waits go by the match's clock, so that a device that was held up for a moment doesn't lag behind the others.

/// The part of the warm-up that the "Get Ready" card takes.
constexpr float kGetReadyShare = 0.2f;
constexpr float kTimerDelaySeconds = 1;
constexpr float kResultSeconds = 2;

/// How far the indicator's centre keeps from the border, in its own widths.
constexpr float kOffsetInWidths = 0.7f;

bool IsOnScreen(Vec3 point, Vec2 screen_size) {
  return point.x >= 0 && point.y >= 0 && point.z >= 0 && point.x <= screen_size.x && point.y <= screen_size.y;
}

}  // namespace

// TotalWarmupSeconds reads the asset given as matchDataAsset, so it has to be the match data that
// the simulation takes its warm-up from, or the card's share is measured against the wrong length.
void TagGameUI::Describe(Fields<TagGameUI>& fields) {
  fields.Inherit<MatchDisplay>();
  fields.Required("matchDataAsset", &TagGameUI::match_data_asset_);
  fields.Required("matchCardObj", &TagGameUI::match_card_);
  fields.Required("loadingSpinnerObj", &TagGameUI::loading_spinner_);
  fields.Required("matchTimerObj", &TagGameUI::match_timer_);
  fields.Required("warmupTimeLeftObj", &TagGameUI::warmup_time_left_);
  fields.Required("matchCardBg", &TagGameUI::match_card_bg_);
  fields.Required("stopwatchImage", &TagGameUI::stopwatch_image_);
  fields.Required("matchCardText", &TagGameUI::match_card_text_);
  fields.Required("loadingMessageText", &TagGameUI::loading_message_text_);
  fields.Required("warmupTimeLeftText", &TagGameUI::warmup_time_left_text_);
  fields.Required("matchTimeLeftText", &TagGameUI::match_time_left_text_);
  fields.Required("matchCardPlayableDirector", &TagGameUI::match_card_playable_director_);
  fields.Authored("matchCardPlayableLose", &TagGameUI::match_card_playable_lose_);
  fields.Authored("matchCardPlayableWin", &TagGameUI::match_card_playable_win_);
  fields.Required("matchCardWinColor", &TagGameUI::match_card_win_color_);
  fields.Required("matchCardLoseColor", &TagGameUI::match_card_lose_color_);
  fields.Required("matchCardGetReadyColor", &TagGameUI::match_card_get_ready_color_);
  fields.Authored("defaultTextColor", &TagGameUI::default_text_color_);
  fields.Required("countdownColors", &TagGameUI::countdown_colors_);
  fields.Injected(&TagGameUI::sim_assets_);
}

// The On handlers take no event data. OnPlayerLost needs to know who lost, so it is subscribed
// directly.
void TagGameUI::OnCreate() {
  MatchDisplay::OnCreate();
  On<sim::EventOnMatchCreated>([this] { loading_spinner_->SetActive(false); });
  On<sim::EventOnMatchDestroyed>([this] { OnMatchDestroyed(); });
  On<sim::EventOnMatchWarmupStarted>([this] { Start(RunWarmup(true)); });
  On<sim::EventOnMatchWarmupEnded>([this] { warmup_time_left_text_->SetText(GO_TEXT); });
  On<sim::EventOnMatchStarted>([this] { Start(RunMatch()); });
  On<sim::EventOnMatchEnded>([this] { OnMatchEnded(); });
  On<sim::EventOnMatchSummaryStarted>([this] { Start(RunSummary()); });
  On<sim::EventOnMatchSummaryEnded>([this] { HideTimerAndCard(); });
  subscriptions_ += events_->Subscribe(this, &TagGameUI::OnPlayerLost);
}

// At most one routine starts. The card is shown only to someone who arrives within its share of
// the warm-up: with 10 seconds in total, 9 seconds left is above 8 and shows it, while 7 seconds
// left goes straight to the countdown.
void TagGameUI::CatchUp(const sim::Frame& verified) {
  if (const auto* warmup = verified.TryGetSingleton<sim::MatchWarmupTimeLeft>()) {
    Start(RunWarmup(runner::ToFloat(warmup->Value) > (1 - kGetReadyShare) * TotalWarmupSeconds()));
  } else if (verified.TryGetSingleton<sim::MatchTimeLeft>()) {
    Start(RunMatch());
  } else if (verified.TryGetSingleton<sim::MatchSummaryTimeLeft>()) {
    Start(RunSummary());
  } else {
    ShowSearchingForPlayersText();
  }
}

// Stops the routines first, so that none of them can resume and switch something back on. A
// stopped RunWarmup no longer hides its countdown, so that is done here.
void TagGameUI::OnMatchDestroyed() {
  StopAllRoutines();
  HideTimerAndCard();
  warmup_time_left_->SetActive(false);
  ShowSearchingForPlayersText();
}

void TagGameUI::OnMatchEnded() {
  match_timer_->SetActive(false);
  match_time_left_text_->SetColor(default_text_color_);
}

void TagGameUI::OnPlayerLost(const sim::EventOnPlayerLost& event) {
  const lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (!game) return;
  // The event names one loser, so every device that doesn't have that player as a local one shows
  // the winning card.
  if (game->PlayerIsLocal(event.LoserPlayer.Player)) {
    ShowMatchCard(YOU_LOSE_TEXT, match_card_lose_color_, match_card_playable_lose_);
  } else {
    ShowMatchCard(YOU_WIN_TEXT, match_card_win_color_, match_card_playable_win_);
  }
}

// Without the card, the routine goes directly to the countdown and leaves the loading message as
// it is. With it, the message from the search or the last summary is cleared first.
Task<> TagGameUI::RunWarmup(bool show_match_card) {
  if (show_match_card) {
    match_timer_->SetActive(false);
    loading_spinner_->SetActive(false);
    ShowMatchCard(GET_READY_TEXT, match_card_get_ready_color_, nullptr);
    // With a warm-up of 10 seconds this waits until 2 have passed, which leaves 8 for the
    // countdown.
    co_await MatchClock::UntilElapsed<sim::MatchWarmupTimeLeft>(kGetReadyShare * TotalWarmupSeconds());
    HideMatchCard();
  }
  warmup_time_left_->SetActive(true);
  // Reads the clock anew each frame instead of counting down locally, and ends once there is no
  // time left to read.
  while (const std::optional<float> left = TimeLeft<sim::MatchWarmupTimeLeft>()) {
    warmup_time_left_text_->SetText(RoundedSeconds(*left) <= 0 ? GO_TEXT : std::to_string(std::lround(*left)));
    co_await NextFrame().At(Phase::PostLate);
  }
  warmup_time_left_->SetActive(false);
}

Task<> TagGameUI::RunMatch() {
  co_await MatchClock::UntilElapsed<sim::MatchTimeLeft>(kTimerDelaySeconds);
  warmup_time_left_->SetActive(false);
  // No wait lies between this and the first colouring below, so a running match's timer doesn't
  // appear in the colours of the last round.
  match_timer_->SetActive(true);
  while (const std::optional<float> left = TimeLeft<sim::MatchTimeLeft>()) {
    const Color color = GetTimeLeftTextColor(*left);
    match_time_left_text_->SetColor(color);
    stopwatch_image_->SetColor(color);
    // Pads to two digits, so 7.4 seconds reads "07s" and the text keeps its width below ten.
    match_time_left_text_->SetText(Format("{0:02}s", std::lround(*left)));
    co_await NextFrame().At(Phase::PostLate);
  }
  match_timer_->SetActive(false);
}

Task<> TagGameUI::RunSummary() {
  // Someone who joins at the very end of a summary would otherwise keep the message for the whole next round.
  const bool is_summary = co_await MatchClock::UntilElapsed<sim::MatchSummaryTimeLeft>(kResultSeconds);
  if (!is_summary) co_return;
  // The result card gives way to the loading message, which then stays until a warm-up with its
  // card begins, or a match is created or destroyed.
  HideTimerAndCard();
  ShowLoadingMessage(MATCH_IS_STARTING_TEXT);
}

// Tests the smallest limit first, because 1 would also pass the tests for 3 and 5. For example, 4
// seconds gives the first countdown colour, 2 the second, 1 the third, and 6 the default.
Color TagGameUI::GetTimeLeftTextColor(float seconds_left) const {
  const int seconds = RoundedSeconds(seconds_left);
  if (seconds <= 1) return countdown_colors_[2];
  if (seconds <= 3) return countdown_colors_[1];
  if (seconds <= 5) return countdown_colors_[0];
  return default_text_color_;
}

float TagGameUI::TotalWarmupSeconds() const {
  const sim::MatchData& data = sim_assets_->Database().Get(match_data_asset_);
  return runner::ToFloat(data.TotalWarmupTimeInSeconds);
}

void TagGameUI::ShowLoadingMessage(std::string text) {
  loading_message_text_->SetText(std::move(text));
  loading_spinner_->SetActive(true);
}

void TagGameUI::ShowSearchingForPlayersText() { ShowLoadingMessage(SEARCHING_FOR_PLAYERS_TEXT); }

// A null timeline is allowed and leaves the director untouched; the "Get Ready" card uses this to
// appear without an animation.
void TagGameUI::ShowMatchCard(std::string text, Color color, std::shared_ptr<const Timeline> timeline) {
  match_card_->SetActive(true);
  match_card_text_->SetText(std::move(text));
  match_card_bg_->SetColor(color);
  if (!timeline) return;
  match_card_playable_director_->SetTimeline(std::move(timeline));
  match_card_playable_director_->Play();
}

void TagGameUI::HideTimerAndCard() {
  match_timer_->SetActive(false);
  HideMatchCard();
}

void RegisterTag(Engine& engine) {
  engine.Register<TagGameUI, TagGameTutorial, TagGameLeaderboard, TagGameLeaderboardRow, PotatoIndicator>();
}

namespace {

// Equal to kResultSeconds, so the board is due at the moment RunSummary takes the result card
// away. Change the two together, or the board overlaps the card or leaves a gap after it.
constexpr float kDelaySeconds = 2;

}  // namespace

void TagGameLeaderboardRow::Describe(Fields<TagGameLeaderboardRow>& fields) {
  fields.Inherit<LeaderboardRow>();
  fields.Required("bg", &TagGameLeaderboardRow::bg_);
}

void TagGameLeaderboard::Describe(Fields<TagGameLeaderboard>& fields) {
  fields.Inherit<Leaderboard>();
  fields.Required("leaderboard", &TagGameLeaderboard::leaderboard_);
  fields.Injected(&TagGameLeaderboard::events_);
}

void TagGameLeaderboard::OnCreate() {
  CloseLeaderboard();
  PopulateRows(initial_rows_quantity_);
  const auto open = [this](const auto&) { Start(ShowAfterResult()); };
  const auto close = [this](const auto&) { CloseLeaderboard(); };
  subscriptions_ += events_->Subscribe<sim::EventOnMatchSummaryStarted>(open);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchSummaryEnded>(close);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchDestroyed>(close);
}

// The scene's close button, the events and OnCreate all end up here. It has to work on a board
// that is already closed, and only y is reset, so the content keeps its authored x.
void TagGameLeaderboard::CloseLeaderboard() {
  StopAllRoutines();
  content_->SetAnchoredPosition({content_->AnchoredPosition().x, 0});
  leaderboard_->SetActive(false);
}

Task<> TagGameLeaderboard::ShowAfterResult() {
  // By the match's clock: a device that was held up through the summary would otherwise show it in the next warm-up.
  const bool is_summary = co_await MatchClock::UntilElapsed<sim::MatchSummaryTimeLeft>(kDelaySeconds);
  if (is_summary && FillRows()) ShowLeaderboard();
}

namespace {

constexpr char NEXT_BUTTON_TEXT[] = "Next";
constexpr char DONE_BUTTON_TEXT[] = "Done";

}  // namespace

void TagGameTutorial::Describe(Fields<TagGameTutorial>& fields) {
  fields.Required("stepBullets", &TagGameTutorial::step_bullets_);
  fields.Required("message", &TagGameTutorial::message_);
  fields.Required("buttonText", &TagGameTutorial::button_text_);
  fields.Required("stepImage", &TagGameTutorial::step_image_);
  fields.Required("buttonColor", &TagGameTutorial::button_color_);
  fields.Required("stepImages", &TagGameTutorial::step_images_);
  fields.Required("nextColor", &TagGameTutorial::next_color_);
  fields.Required("doneColor", &TagGameTutorial::done_color_);
  fields.Required("stepActiveColor", &TagGameTutorial::step_active_color_);
  fields.Required("stepInactiveColor", &TagGameTutorial::step_inactive_color_);
}

// The index is already one past the step on display. Showing the last step makes it equal to
// kMaxSteps, so the press after that closes the tutorial instead of reading past the arrays.
void TagGameTutorial::ButtonAction() {
  if (current_step_ < kMaxSteps) {
    NextStep();
  } else {
    Object().SetActive(false);
  }
}

void TagGameTutorial::NextStep() {
  message_->SetText(MESSAGE_STEPS_TEXTS[current_step_]);
  step_image_->SetSprite(step_images_[current_step_]);
  // Clears every bullet before marking one, so the previous step's bullet needn't be remembered.
  for (const Handle<UiImage>& bullet : step_bullets_) bullet->SetColor(step_inactive_color_);
  step_bullets_[current_step_]->SetColor(step_active_color_);
  const bool is_last = ++current_step_ == kMaxSteps;
  button_color_->SetColor(is_last ? done_color_ : next_color_);
  button_text_->SetText(is_last ? DONE_BUTTON_TEXT : NEXT_BUTTON_TEXT);
}

void PotatoIndicator::Describe(Fields<PotatoIndicator>& fields) {
  fields.Required("indicatorCircle", &PotatoIndicator::indicator_circle_);
  fields.Required("indicatorFire", &PotatoIndicator::indicator_fire_);
  fields.Required("indicatorCircleRT", &PotatoIndicator::indicator_circle_rect_);
  fields.Required("indicatorRT", &PotatoIndicator::indicator_rect_);
  fields.Injected(&PotatoIndicator::screen_);
  fields.Injected(&PotatoIndicator::events_);
}

Vec2 PotatoIndicator::GetIndicatorPosition(Vec3 screen_point, Vec2 screen_size, float offset) {
  const Vec2 centre = screen_size / 2.f;
  const Vec2 reach = centre - offset;
  // The projection mirrors what is behind the camera through the centre.
  const Vec2 way = (Vec2(screen_point) - centre) * Sign(screen_point.z);
  // The axis that overshoots its reach the most decides. On a 1000 by 600 screen with an offset of
  // 50, a way of (900, 1000) gives 2 and 4; dividing by 4 gives (225, 250), which meets the reach
  // in y and stays within it in x.
  const float excess = std::max(std::abs(way.x) / reach.x, std::abs(way.y) / reach.y);
  // std::isnormal also turns away infinity and NaN, so neither gets into the position through the
  // division.
  return centre + (std::isnormal(excess) ? way / excess : Vec2(0, reach.y));
}

void PotatoIndicator::OnCreate() {
  SetIndicatorActive(false);
  const auto show = [this](const auto&) { SetIndicatorActive(true); };
  const auto hide = [this](const auto&) { SetIndicatorActive(false); };
  subscriptions_ += events_->Subscribe<sim::EventOnMatchCreated>(hide);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchDestroyed>(hide);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchStarted>(show);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchEnded>(hide);
}

// Without a frame or a matching entity the marker keeps its last state, which is why the match
// events also hide it. If several entities match, the last one visited decides, as they share one
// marker.
void PotatoIndicator::OnLate() {
  const sim::Frame* frame = _SimRunnerExtensions::TryGetPredictedFrame(SimRunnerExtensions::TryGetSimDefaultGame());
  if (!frame) return;
  for (const auto [entity, it, transform] : frame->Filter<sim::TagGameIt, lockstep::Transform3D>()) {
    SetIndicatorPosition(runner::ToVec3(transform.Position));
  }
}

void PotatoIndicator::SetIndicatorActive(bool active) {
  indicator_circle_->SetActive(active);
  indicator_fire_->SetActive(active);
}

void PotatoIndicator::SetIndicatorPosition(Vec3 target) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 point = camera->WorldToScreen(target);
  // A target behind the camera counts as out of sight even if its x and y fall within the screen,
  // because its z is negative.
  const bool out_of_sight = !IsOnScreen(point, screen_->Size());
  SetIndicatorActive(out_of_sight);

  SceneObject& indicator = indicator_rect_->Object();
  Vec2 position(point);
  if (out_of_sight) {
    // The rect's width is in its own units, and the world scale turns it into the pixels that the
    // clamping works in. A width of 100 at a scale of 1.5 is 150 pixels, so the centre keeps 105
    // from the border.
    const float width_in_pixels = indicator_rect_->Width() * indicator.WorldScale().x;
    position = GetIndicatorPosition(point, screen_->Size(), kOffsetInWidths * width_in_pixels);
    indicator_circle_rect_->Object().SetRotation(GetRotationOfIndicator(position));
  }
  indicator.SetPosition(Vec3(position, 0));
}

// Measures from straight up to the direction from the screen's centre, so a marker directly above
// the centre isn't turned at all.
Quat PotatoIndicator::GetRotationOfIndicator(Vec2 position) const {
  return Euler(0, 0, SignedAngle(Vec2(0, 1), position - screen_->Size() / 2.f));
}

}  // namespace tandemere::client
