/*
 * Takes the object that is due from the match clock, first by the warm-up's time left and then by
 * the match's time played, and swaps it for the one on show. When neither clock applies any more,
 * the component destroys its own object.
 */
#include "client/Play/HexagonJump/Runtime/WarmupCountdown.h"

#include "client/Play/Match/Runtime/MatchClock.h"

namespace tandemere::client {

void WarmupCountdown::Describe(Fields<WarmupCountdown>& fields) {
  fields.Required("digits", &WarmupCountdown::digits_);
  fields.Required("go", &WarmupCountdown::go_);
  fields.Authored("goSeconds", &WarmupCountdown::go_seconds_);
}

void WarmupCountdown::Show() {
  SceneObject* due = nullptr;
  if (const std::optional<float> left = MatchClock::Left<sim::MatchWarmupTimeLeft>()) {
    // The warm-up's timer goes as it reaches 0, so the last digit stays up until the match begins.
    const int second = CeilToInt(*left);
    // With 2.3 seconds left, second is 3 and digits_[2] is due. With more seconds left than there
    // are digits, due stays null and nothing shows.
    if (second >= 1 && second <= std::ssize(digits_)) due = digits_[second - 1].Get();
  } else if (const std::optional<float> played = MatchClock::Elapsed<sim::MatchTimeLeft>();
             played && *played < go_seconds_) {
    due = go_.Get();
  } else {
    Object().Destroy();
    return;
  }
  if (due == shown_.Get()) return;
  if (shown_) shown_->SetActive(false);
  shown_ = due;
  if (due) due->SetActive(true);
}

}  // namespace tandemere::client
