#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/animation/Animator.h"

namespace tandemere::engine {

/// What a director does at its timeline's end: `None` stops.
enum class WrapMode : uint8_t { None, Loop };
TD_ENUM_NAMES(WrapMode, None, Loop)

/// Plays a timeline in scaled time: takes over the animators bound to its tracks, and raises its signals. It stops when
/// it is disabled.
class TimelineDirector final : public Component {
 public:
  /// After the frame hooks that may start or stop it.
  static constexpr int kOrder = 1000;

  static void Describe(Fields<TimelineDirector>& fields);

  const std::shared_ptr<const Timeline>& GetTimeline() const { return timeline_; }
  /// Stops the old one. Bindings go by track name, so they carry over.
  void SetTimeline(std::shared_ptr<const Timeline> timeline);

  Animator* Binding(const std::string& track) const;
  /// Takes effect at the next `Play`.
  void Bind(const std::string& track, Animator* animator) { bindings_[track] = animator; }

  /// Plays from `InitialTime`, also when it is already playing. Signals before that time are passed over.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds into the timeline; 0 when stopped.
  double PlaybackTime() const { return time_; }

  /// Plays just before its first frame, so a create hook can still turn this off.
  bool PlayOnStart = false;
  WrapMode Wrap = WrapMode::None;
  /// Seconds; a looping timeline wraps it.
  double InitialTime = 0;
  /// With the signal's name, each time playback passes it.
  Signal<const std::string&> SignalReached;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override { Stop(); }

  /// Raises the signals up to a time. False if a handler stopped or restarted playback.
  bool RaiseSignals(double until);

  std::shared_ptr<const Timeline> timeline_;
  std::map<std::string, Handle<Animator>> bindings_;
  /// While playing, the animator of each track.
  std::vector<Handle<Animator>> driven_;
  bool playing_ = false;
  double time_ = 0;
  size_t next_cue_ = 0;
  int64_t play_frame_ = 0;
  uint32_t play_count_ = 0;
};

}  // namespace tandemere::engine
