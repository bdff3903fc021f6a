#pragma once

#include <string>

#include "client/Prelude.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/animation/Animator.h"

namespace tandemere::engine {
class Animator;
}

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

inline TimelineDirector& ActionPlayable::Director() const { return Object().Require<TimelineDirector>(); }

inline void ActionPlayable::OnCreate() {
  Director().PlayOnStart = false;
  signals_ = Director().SignalReached.Subscribe(this, &ActionPlayable::ReceiveSignalFromDirector);
}

inline void ActionPlayable::BindAnimator(Animator& animator) {
  TimelineDirector& director = Director();
  for (const Timeline::Track& track : Require(director.GetTimeline(), "timeline").Tracks) {
    if (!director.Binding(track.Name)) return director.Bind(track.Name, &animator);
  }
  TD_LOG_WARNING("Attempted to bind animator to '{0}' but did not find an unbound animation track.", Object().Name());
}

inline void ActionPlayable::Play(bool loop, float time_index) {
  TimelineDirector& director = Director();
  director.InitialTime = time_index;
  director.Wrap = loop ? WrapMode::Loop : WrapMode::None;
  director.Play();
}

inline void ActionPlayable::Stop() { Director().Stop(); }

inline float ActionPlayable::GetCurrentTime() const { return static_cast<float>(Director().PlaybackTime()); }

inline bool ActionPlayable::GetCurrentLoop() const { return Director().Wrap == WrapMode::Loop; }

inline bool ActionPlayable::IsPlaying() const { return Director().IsPlaying(); }

}  // namespace tandemere::client
