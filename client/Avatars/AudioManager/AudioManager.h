#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::console {
class Console;
}  // namespace tandemere::console

namespace tandemere::engine {
class AudioMixer;
}  // namespace tandemere::engine

namespace tandemere::client {

class KestryBridgeSystem;

struct AudioInstanceParameters {
  Vec3 Position{0};
  Quat Rotation = kIdentity;
  /// What the sound moves with, if anything.
  SceneObject* Parent = nullptr;
  std::shared_ptr<AudioClip> Clip;
  float Volume = 1;
  float Pitch = 1;
  /// 0 is flat and 1 placed in the world.
  float SpatialBlend = 1;
  /// Seconds into the clip to start at.
  float Time = 0;
  bool Loop = false;
};

/// One pooled, playing sound. It goes back to its pool by itself once its source has stopped.
class AudioInstance final : public Component {
 public:
  class Pool final : public ComponentPool<AudioInstance, const AudioInstanceParameters&> {
    void SetUp(AudioInstance& instance, const AudioInstanceParameters& parameters) override {
      instance.Setup(parameters);
    }
    void CleanUp(AudioInstance& instance) override { instance.CleanUp(); }
  };

  static void Describe(Fields<AudioInstance>& fields) { fields.Injected(&AudioInstance::pool_); }

  bool InUse() const { return in_use_; }
  /// The manager's id of the sound that it plays or last played.
  int64_t SoundId = -1;

 private:
  void OnCreate() override { audio_source_ = &Object().Require<AudioSource>(); }
  void Setup(const AudioInstanceParameters& parameters);
  void CleanUp();
  Task<> DespawnWhenStopped();

  Pool* pool_ = nullptr;
  Handle<AudioSource> audio_source_;
  bool in_use_ = false;
  /// Not a routine: it must also notice a sound that ended because what it is attached to was deactivated.
  TaskScope auto_despawn_;
};

/// Names a sound, leaving it to the loaded bank which clips play for it.
class AudioEvent final : public DataAsset {
 public:
  const std::string& EventName() const { return Name(); }
};

using AudioEventRef = std::shared_ptr<AudioEvent>;

/// Which of an event's clips comes next. Default is always the first.
enum class GetAudioOrder : int32_t { Default, Random, Cyclic };
TD_ENUM_NAMES(GetAudioOrder, Default, Random, Cyclic)

/// The clips of each audio event: its own, and those of the banks that it includes.
class AudioBank final : public DataAsset {
 public:
  static void Describe(Fields<AudioBank>& fields);

  /// Starts every cycle afresh. Throws for an event that is listed twice.
  void Init();
  /// Null when the event is missing, unknown or has no clips.
  std::shared_ptr<AudioClip> TryGetAudioClipFromEvent(const AudioEvent* event, GetAudioOrder order);

 private:
  struct Element {
    static void Describe(Fields<Element>& fields);
    AudioEventRef Event;
    std::vector<std::shared_ptr<AudioClip>> Clips;
  };
  struct Entry {
    const Element* Source;
    int LastConsumedIndex = -1;
  };

  void Index(const AudioBank& bank);

  std::vector<std::shared_ptr<AudioBank>> include_;
  std::vector<Element> elements_;
  std::map<std::string, Entry> bank_dictionary_;
};

/// The bank that a scene brings along.
class AudioBankReference final : public Component {
 public:
  static void Describe(Fields<AudioBankReference>& fields) { fields.Required("audioBank", &AudioBankReference::Bank); }

  std::shared_ptr<AudioBank> Bank;
};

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
