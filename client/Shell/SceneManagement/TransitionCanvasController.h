#pragma once

#include <functional>

#include "client/Prelude.h"

namespace tandemere::engine {
class Animator;
}

namespace tandemere::client {

/// The curtain that features draw over the screen while they load or unload a scene of their own:
///
///     co_await transition_->WhileCovered([this] { return LoadView(); });
class TransitionCanvasController final : public Component {
 public:
  static void Describe(Fields<TransitionCanvasController>& fields);

  void ShowTransition();
  void HideTransition();
  /// Whether it covers the whole screen.
  bool IsTransitionVisible() const;
  /// Covers the screen, runs the task that `change` starts, and uncovers the screen however that task ends. When
  /// calls overlap, the last to end uncovers it.
  Task<> WhileCovered(std::function<Task<>()> change);

 private:
  Handle<Animator> transition_animator_;
  int covered_changes_ = 0;
};

}  // namespace tandemere::client
