#pragma once

#include <optional>
#include <string_view>

#include "client/Play/Match/MatchClock.h"
#include "client/Prelude.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/Dispatchers.h"
#include "platform/runner/EntityView.h"
#include "simulation/model/Frame.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::engine {
class Preferences;
}

namespace tandemere::client {

/// The number that a countdown is at: the nearest, and the lower one from exactly halfway.
int RoundedSeconds(float seconds_left);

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

}  // namespace tandemere::client
