#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include "client/Prelude.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/MatchComponents.h"

// The match's phases as the verified frame of the default game counts them. A display that waits on these, rather than
// on its own frame clock, stays with the simulation and with the other devices after a hitch: the frame clock counts a
// long frame as a third of a second, while the simulation catches up on all of it.
namespace tandemere::client::MatchClock {

/// The whole length of the phase that `Timer` counts down, in the match's data.
template <class Timer>
lockstep::FP PhaseLength(const sim::MatchData& data) {
  if constexpr (std::is_same_v<Timer, sim::MatchWarmupTimeLeft>) {
    return data.TotalWarmupTimeInSeconds;
  } else if constexpr (std::is_same_v<Timer, sim::MatchTimeLeft>) {
    return data.TotalMatchTimeInSeconds;
  } else {
    static_assert(std::is_same_v<Timer, sim::MatchSummaryTimeLeft>);
    return data.TotalMatchSummaryTimeInSeconds;
  }
}

/// The seconds left on `Timer` in `frame`; nothing in the other phases.
template <class Timer>
std::optional<float> Left(const sim::Frame& frame) {
  const Timer* timer = frame.TryGetSingleton<Timer>();
  return timer ? std::optional(runner::ToFloat(timer->Value)) : std::nullopt;
}

/// The seconds that the phase of `Timer` has run in `frame`; nothing in the other phases.
template <class Timer>
std::optional<float> Elapsed(const sim::Frame& frame) {
  const Timer* timer = frame.TryGetSingleton<Timer>();
  if (!timer) return std::nullopt;
  const sim::MatchData& data = frame.Asset(frame.GetSingleton<sim::MatchDataReference>());
  return runner::ToFloat(PhaseLength<Timer>(data) - timer->Value);
}

/// The seconds left on `Timer`; nothing in the other phases, or while no game runs.
template <class Timer>
std::optional<float> Left() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  return verified ? Left<Timer>(verified->Frame) : std::nullopt;
}

/// The seconds that the phase of `Timer` has run; nothing in the other phases, or while no game runs.
template <class Timer>
std::optional<float> Elapsed() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  return verified ? Elapsed<Timer>(verified->Frame) : std::nullopt;
}

/// Waits, a frame at a time, until the phase of `Timer` has run that many seconds: true then, and false as soon as the
/// match is in another phase, or no game runs.
template <class Timer>
Task<bool> UntilElapsed(float seconds) {
  while (const std::optional<float> elapsed = Elapsed<Timer>()) {
    if (*elapsed >= seconds) co_return true;
    co_await NextFrame();
  }
  co_return false;
}

}  // namespace tandemere::client::MatchClock

namespace tandemere::client {

/// The number that a countdown is at: the nearest, and the lower one from exactly halfway.
inline int RoundedSeconds(float seconds_left) { return ToInt<int>(std::ceil(seconds_left - 0.5f)); }

/// Base of the heads-up displays of the games that are played in rounds. It is part of the match entity's view, shows
/// the game's tutorial once on each device, and catches up with a match that began before it did.
class MatchDisplay : public Component {
 public:
  static void Describe(Fields<MatchDisplay>& fields);

 protected:
  /// The stored preference that marks the tutorial as shown, and the console command that deletes it.
  MatchDisplay(std::string_view tutorial_key, std::string_view reset_command)
      : tutorial_key_(tutorial_key), reset_command_(reset_command) {}

  /// A subclass that overrides it must call it.
  void OnCreate() override;
  /// Shows the phase that the match is in when the display starts, which no event will announce.
  virtual void CatchUp(const sim::Frame& verified) = 0;

  /// Calls `action()` at each such event, until the display is destroyed.
  template <class Event, class Action>
  void On(Action action) {
    subscriptions_ += events_->Subscribe<Event>([action](const Event&) { action(); });
  }

  /// The seconds on one of the match's three timers in the verified frame; nothing outside that phase.
  template <class Timer>
  static std::optional<float> TimeLeft() {
    return MatchClock::Left<Timer>();
  }

  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;

 private:
  void OnStart() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void ShowTutorial();
  /// Also marks it as shown.
  bool HasTheTutorialBeenShown();
  Task<> CatchUpWhenRunning();

  std::string_view tutorial_key_;
  std::string_view reset_command_;
  Handle<runner::EntityView> entity_view_;
  Handle<SceneObject> tutorial_;
  Preferences* preferences_ = nullptr;
  console::Console* console_ = nullptr;
};

inline void MatchDisplay::Describe(Fields<MatchDisplay>& fields) {
  fields.Required("entityView", &MatchDisplay::entity_view_);
  fields.Required("tutorial", &MatchDisplay::tutorial_);
  fields.Injected(&MatchDisplay::events_);
  fields.Injected(&MatchDisplay::preferences_);
  fields.Injected(&MatchDisplay::console_);
}

inline void MatchDisplay::OnCreate() {
  subscriptions_ += console_->Add(reset_command_, "deletes the stored key that marks the tutorial as shown",
                                  [this] { preferences_->Delete(tutorial_key_); });
}

inline void MatchDisplay::OnStart() {
  ShowTutorial();
  Start(CatchUpWhenRunning());
}

inline void MatchDisplay::ShowTutorial() {
  if (!HasTheTutorialBeenShown()) tutorial_->SetActive(true);
}

inline bool MatchDisplay::HasTheTutorialBeenShown() {
  if (preferences_->GetInt(tutorial_key_) == 1) return true;
  preferences_->SetInt(tutorial_key_, 1);
  return false;
}

inline Task<> MatchDisplay::CatchUpWhenRunning() {
  while (!SimRunnerExtensions::TryGetSimDefaultGame(true)) co_await NextFrame();
  CatchUp(SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame()->Frame);
}

}  // namespace tandemere::client
