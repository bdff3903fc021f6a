/*
 * Moves a clock along a timeline, gives each bound animator its track when playback begins and
 * ends the track when it stops. `OnFrame` advances the clock and `RaiseSignals` reports the cues
 * it passes. A handler may stop or restart playback, so the signal loop checks for that after each
 * cue.
 */
#include "platform/engine/animation/TimelineDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace tandemere::engine {

void TimelineDirector::Describe(Fields<TimelineDirector>& fields) {
  fields.Authored("timeline", &TimelineDirector::timeline_);
  fields.Authored("bindings", &TimelineDirector::bindings_);
  fields.Authored("playOnStart", &TimelineDirector::PlayOnStart);
  fields.Authored("wrap", &TimelineDirector::Wrap);
  fields.Authored("initialTime", &TimelineDirector::InitialTime);
}

void TimelineDirector::SetTimeline(std::shared_ptr<const Timeline> timeline) {
  // Comes first, because `Stop` pairs `driven_` with the tracks of the timeline that is still set.
  Stop();
  timeline_ = std::move(timeline);
}

Animator* TimelineDirector::Binding(const std::string& track) const {
  const auto found = bindings_.find(track);
  return found == bindings_.end() ? nullptr : found->second.Get();
}

void TimelineDirector::Play() {
  Stop();
  if (!timeline_) return;
  playing_ = true;
  play_frame_ = Time().FrameCount();
  ++play_count_;
  time_ = std::isfinite(InitialTime) ? std::max(InitialTime, 0.0) : 0;
  if (Wrap == WrapMode::Loop) time_ = std::fmod(time_, timeline_->Duration);
  // A cue exactly at the start time is still to come; earlier ones are skipped.
  next_cue_ = std::ranges::lower_bound(timeline_->Cues, time_, {}, &Timeline::Cue::Time) - timeline_->Cues.begin();

  for (const Timeline::Track& track : timeline_->Tracks) {
    // An unbound track adds a null, so that indices match the tracks in `Stop`.
    Animator* animator = driven_.emplace_back(Binding(track.Name));
    if (animator) animator->BeginTrack(*this, {timeline_, &track});
  }
}

void TimelineDirector::Stop() {
  for (size_t track = 0; track < driven_.size(); ++track) {
    if (driven_[track]) driven_[track]->EndTrack(timeline_->Tracks[track], *this);
  }
  driven_.clear();
  playing_ = false;
  time_ = 0;
}

void TimelineDirector::OnStart() {
  if (PlayOnStart && !playing_) Play();
}

void TimelineDirector::OnFrame() {
  if (!playing_) return;
  // The frame in which it was started shows the initial time itself.
  double time = time_ + (play_frame_ == Time().FrameCount() ? 0 : DeltaTime());
  // A long frame can go round more than once: with a duration of 1, time 2.3 ends at 0.3.
  while (time >= timeline_->Duration) {
    if (!RaiseSignals(timeline_->Duration)) return;
    if (Wrap == WrapMode::None) return Stop();
    time -= timeline_->Duration;
    next_cue_ = 0;
  }
  RaiseSignals(time);
}

bool TimelineDirector::RaiseSignals(double until) {
  // Held here because a handler may drop the timeline while its signal's name is in use. The count
  // reveals a restart, after which `playing_` is true again.
  const std::shared_ptr<const Timeline> timeline = timeline_;
  const uint32_t play = play_count_;
  time_ = until;
  while (next_cue_ < timeline->Cues.size() && timeline->Cues[next_cue_].Time <= until) {
    const std::string& signal = timeline->Cues[next_cue_++].Signal;
    core::Guarded([&] { SignalReached.Raise(signal); });
    if (!playing_ || play != play_count_) return false;
  }
  return true;
}

}  // namespace tandemere::engine
