#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "client/Avatars/AudioManager/AudioBank.h"
#include "client/Avatars/AudioManager/AudioInstance.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::engine {
class AudioMixer;
}

namespace tandemere::client {

class KestryBridgeSystem;

/// No sound has this id: PlayAudio answers it when nothing plays, and takes it as "give me a new one".
inline constexpr int64_t kNoAudioId = -1;

/// How a sound is played. By default: once, in the world at the origin, at full volume and its own pitch.
struct AudioOptions {
  Vec3 Position{0};
  GetAudioOrder Order = GetAudioOrder::Default;
  SceneObject* TransformToAttach = nullptr;
  float Volume = 1;
  float SpatialBlend = 1;
  float PitchVariationMin = 1;
  float PitchVariationMax = 1;
  bool Loop = false;
  /// From NextId, or of a sound that has ended. The id of one that still plays is refused with ArgumentError.
  int64_t Id = kNoAudioId;
  float Time = 0;
};

/// Plays every sound effect, and keeps the overall volume that the host sets. Silent until the host has set one.
///
///     sound_ = audio_->PlayAudio(splash_, {.Position = at, .Order = GetAudioOrder::Random});
class AudioManager final : public Component {
 public:
  static constexpr float MAX_VOLUME = 1;

  static void Describe(Fields<AudioManager>& fields);
  static float LinearToDecibel(float volume);

  void LoadAudioBank(std::shared_ptr<AudioBank> bank);
  float MainVolume() const { return main_volume_; }
  void SetMainVolume(float volume);

  // Each answers the id that the sound plays under, or kNoAudioId when the bank has nothing for the event.
  int64_t PlayAudio(const AudioEventRef& event, const AudioOptions& options);
  int64_t PlayAudio(const AudioEventRef& event, float volume) { return PlayAudio(event, {.Volume = volume}); }
  int64_t PlayAudio2D(const AudioEventRef& event, float volume) {
    return PlayAudio(event, {.Volume = volume, .SpatialBlend = 0});
  }
  int64_t PlayAudio(std::shared_ptr<AudioClip> clip, const AudioOptions& options);
  int64_t PlayAudio(const AudioInstanceParameters& parameters, int64_t id);

  int64_t NextId() { return current_index_++; }
  bool IsPlaying(int64_t id) const;
  /// Does nothing for an id that doesn't play.
  void StopAudio(int64_t id);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  AudioMixer* main_mixer_ = nullptr;
  AudioInstance::Pool* pool_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  console::Console* console_ = nullptr;
  bool verbose_logging_ = false;
  float main_volume_ = 0;
  std::shared_ptr<AudioBank> audio_bank_;
  /// Entries of ended sounds are dropped at the next play.
  std::map<int64_t, Handle<AudioInstance>> running_instances_;
  int64_t current_index_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
