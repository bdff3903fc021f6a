#pragma once

#include <functional>

#include "client/Shell/Prelude.h"

namespace tandemere::engine {
class Animator;
}

namespace tandemere::client {

/// The curtain that features draw over the screen while they load or unload a scene of their own:
///
///     transition_->ShowTransition();
///     co_await WaitUntil([this] { return transition_->IsTransitionVisible(); });
class TransitionCanvasController final : public Component {
 public:
  static void Describe(Fields<TransitionCanvasController>& fields);

  void ShowTransition();
  void HideTransition();
  /// Whether it covers the whole screen.
  bool IsTransitionVisible() const;
  /// Covers the screen, runs the task that `change` starts, and uncovers the screen however that task ends.
  Task<> WhileCovered(std::function<Task<>()> change);

 private:
  Handle<Animator> transition_animator_;
};

}  // namespace tandemere::client
