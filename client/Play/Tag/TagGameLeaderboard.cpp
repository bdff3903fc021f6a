/*
 * Opens the tag leaderboard a little after a match summary starts and closes it when the summary
 * ends or the match is destroyed. The opening runs as a routine that waits on the match's clock,
 * and closing stops that routine, so a late wake-up can't reopen the board.
 */
#include "client/Play/Tag/TagGameLeaderboard.h"

#include "client/Play/Match/MatchClock.h"
#include "platform/runner/Dispatchers.h"
#include "simulation/model/events/MatchEvents.h"

namespace tandemere::client {
namespace {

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

// Starts closed, whatever state the scene left the board in, and creates the initial rows before
// the first summary needs them.
void TagGameLeaderboard::OnCreate() {
  CloseLeaderboard();
  PopulateRows(initial_rows_quantity_);
  const auto open = [this](const auto&) { Start(ShowAfterResult()); };
  const auto close = [this](const auto&) { CloseLeaderboard(); };
  subscriptions_ += events_->Subscribe<sim::EventOnMatchSummaryStarted>(open);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchSummaryEnded>(close);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchDestroyed>(close);
}

void TagGameLeaderboard::CloseLeaderboard() {
  StopAllRoutines();
  content_->SetAnchoredPosition({content_->AnchoredPosition().x, 0});
  leaderboard_->SetActive(false);
}

Task<> TagGameLeaderboard::ShowAfterResult() {
  // By the match's clock: a device that was held up through the summary would otherwise show it in the next warm-up.
  const bool is_summary = co_await MatchClock::UntilElapsed<sim::MatchSummaryTimeLeft>(kDelaySeconds);
  // FillRows runs only if the summary is still on, and the board stays closed when it returns
  // false.
  if (is_summary && FillRows()) ShowLeaderboard();
}

}  // namespace tandemere::client
