#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class ControllerPlayer;
class PoseBinding;
class TimelineDirector;

/// Poses the objects below its own, after the frame hooks: from a timeline while one plays on it, and otherwise from
/// its controller. Disabling it puts the controller back to its first states and clears the parameters.
class Animator final : public Component {
 public:
  static void Describe(Fields<Animator>& fields);

  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  /// Starts the controller afresh; null stops playback.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const HumanoidRig>& Rig() const { return rig_; }
  void SetRig(std::shared_ptr<const HumanoidRig> rig);

  /// Null when there is no rig or no such object.
  SceneObject* Bone(HumanoidBone bone);
  /// Returns the objects to rest and looks them all up again. Call it after the hierarchy has changed.
  void Rebind();
  /// Plays on and poses the objects now, even when inactive or off screen; `Evaluate(0)` only poses them.
  void Evaluate(float seconds);

  // Parameters start at 0. One that the controller doesn't have, with that type, is ignored and reads as 0.

  void SetFloat(ParameterId id, float value) { Set(id, ParameterType::Float, value); }
  void SetInt(ParameterId id, int value) { Set(id, ParameterType::Int, value); }
  void SetBool(ParameterId id, bool value) { Set(id, ParameterType::Bool, value); }
  void SetTrigger(ParameterId id) { Set(id, ParameterType::Trigger, 1); }
  void ResetTrigger(ParameterId id) { Set(id, ParameterType::Trigger, 0); }
  float GetFloat(ParameterId id) const { return static_cast<float>(Get(id)); }
  int GetInt(ParameterId id) const;
  /// Also reads a trigger.
  bool GetBool(ParameterId id) const { return Get(id) != 0; }

  /// A state is current from the end of the fade into it to the end of the fade out of it. False with no controller.
  bool IsInState(std::string_view name, int layer = 0) const;
  /// Both throw for a layer that isn't there.
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Stands still, controller and all, while no camera could see a figure at its place.
  bool CullsOffScreen = false;

 private:
  friend class AnimationGraph;
  friend class TimelineDirector;

  struct PlayingTrack {
    Handle<const TimelineDirector> Director;
    std::shared_ptr<const Timeline::Track> Track;
  };

  void OnEnable() override;
  void OnDisable() override;

  void Set(ParameterId id, ParameterType type, double value);
  double Get(ParameterId id) const;
  /// Null with no controller.
  ControllerPlayer* Player() const;
  /// Shared, because a hook that runs while a pose is written may rebind.
  const std::shared_ptr<PoseBinding>& Binding();

  void BeginTrack(const TimelineDirector& director, std::shared_ptr<const Timeline::Track> track);
  void EndTrack(const Timeline::Track& track, const TimelineDirector& director);
  void BeginFade(float seconds);

  bool IsCulled() const;
  void BindClips(PoseBinding& binding);
  void SampleTrack(const PoseBinding& binding, const Timeline::Track& track, double time);
  void SampleFade(const PoseBinding& binding, float seconds);

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const HumanoidRig> rig_;
  /// Made on first use. Shared, because a state behaviour may replace the controller in the middle of a step.
  mutable std::shared_ptr<ControllerPlayer> player_;
  std::shared_ptr<PoseBinding> binding_;
  bool clips_bound_ = false;
  /// The last one shows.
  std::vector<PlayingTrack> tracks_;
  /// Whether the objects are still where a track left them.
  bool settling_ = false;

  PoseBlend blend_;
  Pose pose_;
  Pose fade_from_;
  float fade_seconds_ = 0;
  float fade_left_ = 0;
  Subscription each_frame_;
};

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
