#pragma once

#include <vector>

#include "client/Play/Match/MatchDisplay.h"
#include "client/Prelude.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client {

/// Tops the countdown that is put in front of the camera for the last seconds of a warm-up. It shows the digit that the
/// verified warm-up time has come to, however long this device's own frames took, so that every device shows the same
/// one, and "GO!" once the match has begun. It destroys its object when the match has run for "goSeconds", or when
/// there is neither a warm-up nor a match to count.
class WarmupCountdown final : public Component {
 public:
  static void Describe(Fields<WarmupCountdown>& fields);

 private:
  void OnCreate() override { Show(); }
  void OnFrame() override { Show(); }
  void Show();

  /// The first shows while the last second runs, the second during the one before, and so on.
  std::vector<Handle<SceneObject>> digits_;
  Handle<SceneObject> go_;
  float go_seconds_ = 1;
  Handle<SceneObject> shown_;
};

inline void WarmupCountdown::Describe(Fields<WarmupCountdown>& fields) {
  fields.Required("digits", &WarmupCountdown::digits_);
  fields.Required("go", &WarmupCountdown::go_);
  fields.Authored("goSeconds", &WarmupCountdown::go_seconds_);
}

inline void WarmupCountdown::Show() {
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
