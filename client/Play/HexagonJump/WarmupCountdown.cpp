#include "client/Play/HexagonJump/WarmupCountdown.h"

#include "client/Play/Match/MatchDisplay.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/ui/UiText.h"

namespace tandemere::client {

void WarmupCountdown::Describe(Fields<WarmupCountdown>& fields) {
  fields.Required("digits", &WarmupCountdown::digits_);
  fields.Required("go", &WarmupCountdown::go_);
  fields.Authored("goSeconds", &WarmupCountdown::go_seconds_);
}

void WarmupCountdown::Show() {
  // The verified frame is looked up once, for both phases.
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  const sim::Frame* frame = verified ? &verified->Frame : nullptr;
  SceneObject* due = nullptr;
  if (const auto left = frame ? MatchClock::Left<sim::MatchWarmupTimeLeft>(*frame) : std::nullopt) {
    // The warm-up's timer goes as it reaches 0, so the last digit stays up until the match begins.
    const int second = CeilToInt(*left);
    if (second >= 1 && second <= std::ssize(digits_)) due = digits_[second - 1].Get();
  } else if (const auto played = frame ? MatchClock::Elapsed<sim::MatchTimeLeft>(*frame) : std::nullopt;
             played && *played < go_seconds_) {
    due = go_.Get();
  } else {
    TD_LOG("The countdown has ended");
    Object().Destroy();
    return;
  }
  if (due == shown_.Get()) return;
  if (shown_) shown_->SetActive(false);
  shown_ = due;
  if (!due) return;
  due->SetActive(true);
  // Tells what each device showed when, for comparing them after a hitch.
  TD_LOG("The countdown shows {0}", due->Require<UiText>().Text());
}

}  // namespace tandemere::client
