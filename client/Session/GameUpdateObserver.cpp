/*
 * Follows one running game and calls OnUpdate when the number of its observed frame changes. The
 * first start, resync or scene-load callback sets the game; a frame later OnStarted runs, and then
 * the view updates are subscribed. The end of that game drops everything again.
 */
#include "client/Session/GameUpdateObserver.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {

void GameUpdateObserver::Describe(Fields<GameUpdateObserver>& fields) {
  fields.Authored("useVerifiedFrame", &GameUpdateObserver::UseVerifiedFrame);
  fields.Injected(&GameUpdateObserver::callbacks_);
}

void GameUpdateObserver::OnCreate() {
  const auto started = [this](const auto& callback) { OnGameStarted(callback.Game); };
  game_callbacks_ += callbacks_->Subscribe<runner::GameStartedCallback>(started);
  game_callbacks_ += callbacks_->Subscribe<runner::GameResyncedCallback>(started);
  game_callbacks_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>(started);
  game_callbacks_ += callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto& callback) {
    // The end of some other game leaves this observer running.
    if (callback.Game == game_) StopObserving();
  });
}

void GameUpdateObserver::OnGameStarted(lockstep::SimGame* game) {
  // A scene can finish loading after its game has ended.
  if (game_ || !game->Session().IsRunning()) return;
  // Set before the wait of one frame, so that another callback during the wait doesn't start a
  // second time.
  game_ = game;
  starting_.Start(StartNextFrame());
}

// OnStarted comes before Register, so a subclass can prepare what its OnUpdate reads. If it
// throws, no updates are subscribed.
Task<> GameUpdateObserver::StartNextFrame() {
  co_await NextFrame();
  OnStarted();
  Register();
}

void GameUpdateObserver::Register() {
  update_view_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto&) { OnObservedGameUpdated(); },
      [this](const lockstep::SimGame* game) { return game == game_; });
}

void GameUpdateObserver::OnObservedGameUpdated() {
  const int number = CurrentGameFrameNumber();
  // Several view updates can show the same frame: numbers 40, 40, 41 lead to one call for 40 and
  // one for 41.
  if (std::exchange(current_frame_number_, number) != number) OnUpdate();
}

// The game callbacks go too, so this observer doesn't pick up a later game. The game is cleared
// last, after the update subscription that reads its frames.
void GameUpdateObserver::StopObserving() {
  starting_.StopAll();
  game_callbacks_.Reset();
  Unregister();
  game_ = nullptr;
}

// UseVerifiedFrame also decides which frame's number counts as a change, since
// CurrentGameFrameNumber reads it from here.
const sim::Frame& GameUpdateObserver::CurrentGameFrame() const {
  using namespace _SimRunnerExtensions;
  return Require(UseVerifiedFrame ? TryGetVerifiedFrame(game_) : TryGetPredictedFrame(game_), "observed game");
}

int GameUpdateObserver::CurrentGameFrameNumber() const { return CurrentGameFrame().Number; }

}  // namespace tandemere::client
