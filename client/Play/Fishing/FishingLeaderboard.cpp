/*
 * Keeps a ranking of the players in a folding panel, with a badge for the local player's own
 * score. Changes to scores, players and names all lead to UpdateRows, which refills the rows and
 * passes the local score on to the badge. Folding works with two states: Fold sets the wanted one,
 * OnFrame moves the height towards it, and Settle records the arrival. A leaderboard that isn't
 * enabled at the start skips its setup and ignores updates.
 */
#include "client/Play/Fishing/FishingLeaderboard.h"

#include "client/Avatars/UserCache/UserCache.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/UiTweens.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

constexpr float kPopScale = 1.4f;
constexpr float kElementsDelay = 0.2f;
constexpr float kClosingSpeedUp = 1.8f;
/// How near its end a fold counts as over, in canvas units.
constexpr float kSettleDistance = 0.1f;

constexpr char kShortRtlName[] = "سمكة";
constexpr char kLongRtlName[] = "صياد السمك الذهبي الكبير";

void AppendPop(const Sequence& sequence, SceneObject& object, float seconds_out, float seconds_back) {
  sequence.Then(tween::Scale(object, Vec3(kPopScale), seconds_out)).Then(tween::Scale(object, kOne, seconds_back));
}

}  // namespace

void FishingLeaderboardRow::Describe(Fields<FishingLeaderboardRow>& fields) {
  fields.Inherit<LeaderboardRow>();
  fields.Authored("defaultColor", &FishingLeaderboardRow::default_color_);
  fields.Authored("highlightedColor", &FishingLeaderboardRow::highlighted_color_);
}

void FishingLeaderboardRow::Highlight(bool is_you) {
  for (const Handle<UiText>& text : {ranking_position_text_, name_text_, score_text_}) {
    // The default colour is written too, so a row that was highlighted before loses its highlight.
    text->SetColor(is_you ? highlighted_color_ : default_color_);
  }
}

void FishingLeaderboard::Describe(Fields<FishingLeaderboard>& fields) {
  using Self = FishingLeaderboard;
  fields.Inherit<Leaderboard>();
  fields.Authored("startEnabled", &Self::start_enabled_);
  fields.Required("canvas", &Self::canvas_);
  fields.Required("leaderboardInfoRT", &Self::leaderboard_info_);
  fields.Required("buttonImageRT", &Self::button_image_);
  fields.Required("localPlayerScoreText", &Self::local_player_score_text_);
  fields.Required("buttonTransform", &Self::button_);
  fields.Required("trophyTransform", &Self::trophy_);
  fields.Required("localPlayerScoreTransform", &Self::local_player_score_);
  fields.Authored("animationSpeed", &Self::animation_speed_);
  fields.Authored("initialAnimDuration", &Self::initial_anim_duration_);
  fields.Authored("scoreIncreaseAnimDuration", &Self::score_increase_anim_duration_);
  fields.Authored("scoreIncreaseColor", &Self::score_increase_color_);
  fields.Injected(&Self::events_);
  fields.Injected(&Self::console_);
}

void FishingLeaderboard::OnCreate() {
  // Setup comes first because it makes the rows that UpdateRows fills.
  InitialSetup();
  UpdateRows();
  RegisterCommands();
}

void FishingLeaderboard::OnEnable() {
  // The lambda ignores its arguments, so one handler fits events of different types. These
  // subscriptions aren't limited to the local player, since anyone's score can change the ranking.
  const auto update = [this](const auto&...) { UpdateRows(); };
  subscriptions_ += events_->Subscribe<sim::EventScoreAdded>(update);
  subscriptions_ += events_->Subscribe<sim::EventScoreUpdated>(update);
  subscriptions_ += events_->Subscribe<sim::EventPlayerLeftSpace>(update);
  subscriptions_ += events_->Subscribe<sim::EventPlayerDataUpdate>(update);
  // The host sends a newcomer's name only after they have appeared.
  subscriptions_ += user_cache_->OnUpdateUserDisplayName.Subscribe(update);
}

void FishingLeaderboard::InitialSetup() {
  canvas_->SetEnabled(start_enabled_);
  if (!start_enabled_) return;
  // The open height must be read before the panel is closed below. Closing sets the height to 0,
  // and a panel measured after that could never open.
  viewport_height_default_ = leaderboard_info_->Height();
  PopulateRows(initial_rows_quantity_);
  // Closing at once also moves the settled state from Undefined to Closed, so no fold plays at the
  // start.
  CloseLeaderboard(true);
  AnimateElements();
}

void FishingLeaderboard::RegisterCommands() {
  using Self = FishingLeaderboard;
  commands_ +=
      console_->Add("fishing.force-update-leaderboard", "Force update the leaderboard", this, &Self::UpdateRows);
  commands_ += console_->Add("fishing.add-new-entry rowPlayerName", "Adds a new entry to the leaderboard", this,
                             &Self::AddNewEntry);
  commands_ += console_->Add("fishing.add-new-entry-rtl useLongName", "Adds a new RTL entry to the leaderboard",
                             [this](bool use_long_name) { AddNewEntry(use_long_name ? kLongRtlName : kShortRtlName); });
  commands_ +=
      console_->Add("fishing.animate-leaderboard", "Plays the leaderboard animation", this, &Self::AnimateElements);
}

// It shows until the next update.
void FishingLeaderboard::AddNewEntry(std::string row_player_name) {
  if (!start_enabled_) return;
  // The entry isn't marked as local, so it can't change the badge.
  active_players_.push_back({std::move(row_player_name), RandomRange(50, 150), false});
  ShowRows();
}

void FishingLeaderboard::UpdateRows() {
  if (!start_enabled_ || !FillRows()) return;
  for (const PlayerScore& player : active_players_) {
    if (player.IsLocal) UpdateLocalPlayerScore(player.Score);
  }
}

void FishingLeaderboard::UpdateLocalPlayerScore(int new_score) {
  // Only a rise is celebrated. Going from 0 to 3 pops the badge and reads "3pts", while falling
  // back to 1 just changes the text to "1pt".
  if (new_score > local_player_last_score_) {
    const Sequence pop = tween::NewSequence(*this);
    AppendPop(pop, *local_player_score_, 0.2f, 0.1f);
    pop.WithEase(Ease::InOutSine);
    // A flash that was cut off would leave its colour behind as the text's own.
    score_color_tween_.Complete();
    // Two passes take the colour there and back, so the text ends in the colour it began with.
    score_color_tween_ = tween::Tint(*local_player_score_text_, score_increase_color_, score_increase_anim_duration_)
                             .WithEase(Ease::Linear)
                             .Yoyo(2);
  }
  local_player_score_text_->SetText(new_score < 2 ? Format("{0}pt", new_score) : Format("{0}pts", new_score));
  local_player_last_score_ = new_score;
}

void FishingLeaderboard::AnimateElements() {
  elements_tween_.Kill();
  const Sequence pops = tween::NewSequence(*this);
  for (const Handle<SceneObject>& element : {button_, trophy_, local_player_score_}) {
    // The elements vanish together at once, but their pops are chained, so the later ones stay
    // invisible until their turn. By default that is a delay of 0.2 seconds and six steps of 0.07,
    // or 0.62 in all.
    element->SetLocalScale(kZero);
    AppendPop(pops, *element, initial_anim_duration_, initial_anim_duration_);
  }
  elements_tween_ = pops.WithEase(Ease::InOutSine).WithDelay(kElementsDelay);
}

// Folding.

void FishingLeaderboard::ToggleButton() {
  if (settled_status_ == LeaderboardStatus::Open) {
    CloseLeaderboard(false);
  } else {
    OpenLeaderboard(false);
  }
}

// Sets the goal and turns the arrow, but leaves the height to OnFrame unless the change is
// immediate. The panel is switched on even for closing, since it has to be visible while it moves;
// Settle switches a closed one off.
void FishingLeaderboard::Fold(LeaderboardStatus status, bool immediately) {
  status_ = status;
  button_image_->SetLocalScale({1, status == LeaderboardStatus::Open ? 1 : -1, 1});
  leaderboard_info_->Object().SetActive(true);
  if (immediately) Settle();
}

void FishingLeaderboard::OnFrame() {
  if (status_ == settled_status_) return;
  const bool closing = settled_status_ == LeaderboardStatus::Open;
  // The default speed of 2 opens the panel in about half a second. Closing runs at 2 times 1.8, or
  // 3.6, and takes about 0.28 seconds.
  fold_time_ += animation_speed_ * (closing ? kClosingSpeedUp : 1) * DeltaTime();
  // The settled state stays put during a fold and so gives the fixed starting height. For an open
  // height of 300, an opening is at 150 when the fold time is one half.
  const float height = SmoothStep(HeightWhen(settled_status_), HeightWhen(status_), fold_time_);
  leaderboard_info_->SetHeight(height);
  if (std::abs(height - HeightWhen(status_)) <= kSettleDistance) Settle();
}

// Making the two states equal is what stops OnFrame. The exact height is set because a fold may
// end up to kSettleDistance short of it, and the time goes back to 0 for the next fold.
void FishingLeaderboard::Settle() {
  fold_time_ = 0;
  settled_status_ = status_;
  leaderboard_info_->SetHeight(HeightWhen(status_));
  leaderboard_info_->Object().SetActive(status_ == LeaderboardStatus::Open);
}

float FishingLeaderboard::HeightWhen(LeaderboardStatus status) const {
  // Undefined counts as folded, like Closed.
  return status == LeaderboardStatus::Open ? viewport_height_default_ : 0;
}

}  // namespace tandemere::client
