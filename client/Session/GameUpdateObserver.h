#pragma once

#include "client/Prelude.h"

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::sim {
class Frame;
}

namespace tandemere::client {

/// Base of the components that follow one game, the first that they hear of, with one call for each new frame. A
/// subclass that overrides OnCreate or OnDestroy calls this class's too.
class GameUpdateObserver : public Component {
 public:
  static void Describe(Fields<GameUpdateObserver>& fields);

  /// Otherwise it follows the predicted frame.
  bool UseVerifiedFrame = true;

 protected:
  void OnCreate() override;
  void OnDestroy() override { StopObserving(); }

  virtual void Register();
  virtual void Unregister() { update_view_.Reset(); }
  /// One engine frame after the game has started.
  virtual void OnStarted() = 0;
  virtual void OnUpdate() = 0;

  /// Null before the game's start and after its end.
  lockstep::SimGame* Game() const { return game_; }
  /// These throw while there is no game.
  const sim::Frame& CurrentGameFrame() const;
  int CurrentGameFrameNumber() const;

 private:
  void OnGameStarted(lockstep::SimGame* game);
  Task<> StartNextFrame();
  void OnObservedGameUpdated();
  void StopObserving();

  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  lockstep::SimGame* game_ = nullptr;
  int current_frame_number_ = 0;
  Subscriptions game_callbacks_;
  Subscription update_view_;
  TaskScope starting_;
};

}  // namespace tandemere::client
