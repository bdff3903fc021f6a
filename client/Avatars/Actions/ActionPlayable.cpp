/*
 * Plays an action's timeline through the director on the same object. OnCreate stops the director
 * from starting by itself, animators are bound to free tracks, and Play then starts it. Time, loop
 * and playing state are read back from the director, so no second copy can disagree with it.
 */
#include "client/Avatars/Actions/ActionPlayable.h"

#include "client/Shell/Logging/Log.h"
#include "platform/engine/animation/TimelineDirector.h"

namespace tandemere::client {

TimelineDirector& ActionPlayable::Director() const { return Object().Require<TimelineDirector>(); }

void ActionPlayable::OnCreate() {
  Director().PlayOnStart = false;
  signals_ = Director().SignalReached.Subscribe(this, &ActionPlayable::ReceiveSignalFromDirector);
}

// Takes the first track without a binding and returns. A second call therefore fills the next free
// track, and existing bindings stay as they are.
void ActionPlayable::BindAnimator(Animator& animator) {
  TimelineDirector& director = Director();
  for (const Timeline::Track& track : Require(director.GetTimeline(), "timeline").Tracks) {
    if (!director.Binding(track.Name)) return director.Bind(track.Name, &animator);
  }
  TD_LOG_WARNING("Attempted to bind animator to '{0}' but did not find an unbound animation track.", Object().Name());
}

void ActionPlayable::Play(bool loop, float time_index) {
  TimelineDirector& director = Director();
  // Start time and wrap mode are set before the director starts, so that they apply to this run.
  director.InitialTime = time_index;
  director.Wrap = loop ? WrapMode::Loop : WrapMode::None;
  director.Play();
}

void ActionPlayable::Stop() { Director().Stop(); }

float ActionPlayable::GetCurrentTime() const { return static_cast<float>(Director().PlaybackTime()); }

// Tells the mode last set, whether or not the timeline is still playing.
bool ActionPlayable::GetCurrentLoop() const { return Director().Wrap == WrapMode::Loop; }

bool ActionPlayable::IsPlaying() const { return Director().IsPlaying(); }

}  // namespace tandemere::client
