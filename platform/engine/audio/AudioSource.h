#pragma once

#include <memory>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class Voice;
struct VoiceSettings;

/// The ears: placed sounds are heard from this object. Without one they are heard as if they were flat.
class AudioListener final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Plays one clip at its object's place, in unscaled time. It stops when it is disabled, and can't be started then.
class AudioSource final : public Component {
 public:
  static void Describe(Fields<AudioSource>& fields);

  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  /// Stops the clip that is playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  /// Plays from the time just set with `Seek`, and otherwise from the start.
  void Play();
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(each_frame_); }
  /// Seconds into the clip.
  float PlaybackTime() const { return time_; }
  void Seek(float seconds);

  // Changes to these are heard from the end of the frame.

  /// From 0 to 1.
  float Volume = 1;
  /// The speed of playback.
  float Pitch = 1;
  bool Loop = false;
  /// 0 is flat; 1 is placed, which pans the sound and fades it with distance.
  float SpatialBlend = 0;
  /// A placed sound is at full volume within this distance, and halves with each doubling up to `MaxDistance`.
  float MinDistance = 5;
  float MaxDistance = 500;
  bool PlayOnEnable = false;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  void Update();
  VoiceSettings Settings() const;

  std::shared_ptr<const AudioClip> clip_;
  /// Null while playing unheard, with no device or no voice free.
  std::unique_ptr<Voice> voice_;
  float time_ = 0;
  bool just_sought_ = false;
  Subscription each_frame_;
};

}  // namespace tandemere::engine
