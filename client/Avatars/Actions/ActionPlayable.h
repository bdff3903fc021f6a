#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::engine {
class Animator;
class TimelineDirector;
}  // namespace tandemere::engine

namespace tandemere::client {

/// The top of a template that plays one action's timeline on an avatar. Its object has the director.
class ActionPlayable final : public Component {
 public:
  /// Gives the animator the timeline's first track that has none.
  void BindAnimator(Animator& animator);
  /// Plays from `time_index` seconds in.
  void Play(bool loop, float time_index);
  void Stop();

  float GetCurrentTime() const;
  bool GetCurrentLoop() const;
  bool IsPlaying() const;

  void ReceiveSignalFromDirector(const std::string& signal) { OnSignalReceived.Raise(signal); }

  /// With the name of each signal that the timeline passes.
  Signal<const std::string&> OnSignalReceived;

 private:
  void OnCreate() override;

  /// Looked up at each use, because a copy below an inactive avatar has had no create hook.
  TimelineDirector& Director() const;

  Subscription signals_;
};

}  // namespace tandemere::client
