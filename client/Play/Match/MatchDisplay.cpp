/*
 * Starts a match display in two steps: the tutorial is settled at once from the stored preference,
 * while a task waits for a running game and then calls the subclass's CatchUp once.
 */
#include "client/Play/Match/MatchDisplay.h"

#include <cmath>

#include "platform/console/Console.h"
#include "platform/engine/assets/Preferences.h"

namespace tandemere::client {

// 2.6 gives ceil(2.1) = 3, while 2.5 gives ceil(2.0) = 2.
int RoundedSeconds(float seconds_left) { return ToInt<int>(std::ceil(seconds_left - 0.5f)); }

void MatchDisplay::Describe(Fields<MatchDisplay>& fields) {
  fields.Required("entityView", &MatchDisplay::entity_view_);
  fields.Required("tutorial", &MatchDisplay::tutorial_);
  fields.Injected(&MatchDisplay::events_);
  fields.Injected(&MatchDisplay::preferences_);
  fields.Injected(&MatchDisplay::console_);
}

void MatchDisplay::OnCreate() {
  // Held in subscriptions_, which OnDestroy resets, so the command goes away with the display.
  subscriptions_ += console_->Add(reset_command_, "deletes the stored key that marks the tutorial as shown",
                                  [this] { preferences_->Delete(tutorial_key_); });
}

void MatchDisplay::OnStart() {
  ShowTutorial();
  Start(CatchUpWhenRunning());
}

void MatchDisplay::ShowTutorial() {
  if (!HasTheTutorialBeenShown()) tutorial_->SetActive(true);
}

bool MatchDisplay::HasTheTutorialBeenShown() {
  if (preferences_->GetInt(tutorial_key_) == 1) return true;
  // Marked at the first ask, not when the tutorial is closed, so a second call answers true even
  // if the player never finished it.
  preferences_->SetInt(tutorial_key_, 1);
  return false;
}

Task<> MatchDisplay::CatchUpWhenRunning() {
  while (!SimRunnerExtensions::TryGetSimDefaultGame(true)) co_await NextFrame();
  CatchUp(SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame()->Frame);
}

}  // namespace tandemere::client
