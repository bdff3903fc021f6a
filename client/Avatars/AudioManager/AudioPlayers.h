#pragma once

#include "client/Avatars/AudioManager/AudioManager.h"

namespace tandemere::client {

/// Plays an event at its object each time it is enabled, and stops the sound when it is disabled.
class PlaySFX final : public Component {
 public:
  static void Describe(Fields<PlaySFX>& fields);

  AudioEventRef Event;
  float Volume = 1;
  /// Seconds.
  float Delay = 0;
  float PitchVariationMin = 1;
  float PitchVariationMax = 1;
  float SpatialBlend = 1;
  bool Loop = false;

 private:
  void OnEnable() override { Start(Play()); }
  void OnDisable() override;
  Task<> Play();

  Handle<AudioManager> audio_manager_;
  int64_t id_ = kNoAudioId;
};

/// Plays a soundtrack's clips in random order on its object's audio source, never the same one twice in a row.
class RandomAudioPlayer final : public Component {
 public:
  static void Describe(Fields<RandomAudioPlayer>& fields) {
    fields.Required("soundtrack", &RandomAudioPlayer::soundtrack_);
  }

 private:
  void OnStart() override;
  void OnFrame() override;
  void PlayNextClip();

  std::vector<std::shared_ptr<AudioClip>> soundtrack_;
  Handle<AudioSource> audio_source_;
  int current_audio_clip_index_ = -1;
};

}  // namespace tandemere::client
