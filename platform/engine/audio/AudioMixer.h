#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// A decoded sound; an asset read from a WAV file.
struct AudioClip {
  std::string Name;
  /// 1 or 2. Only a mono clip is panned by its place in the world.
  int Channels = 1;
  int SampleRate = 44100;
  /// Interleaved by channel.
  std::vector<int16_t> Samples;

  /// Seconds, at pitch 1.
  float Length() const {
    const size_t frames = Samples.size() / Channels;
    return static_cast<float>(frames) / static_cast<float>(SampleRate);
  }
};

/// Decodes a mono or stereo WAV file of 8- to 32-bit integer or 32-bit float samples. Anything else throws an error
/// that begins with `name`.
AudioClip DecodeWav(std::span<const uint8_t> bytes, std::string name);

/// How a voice sounds at the moment.
struct VoiceSettings {
  float Gain = 1;
  float Pitch = 1;
  /// From -1 (left) to 1 (right).
  float Pan = 0;
  bool Loop = false;
};

class Voice;

/// An open OpenAL device. It outlives its voices, and keeps a clip's samples uploaded while the clip lives.
class AudioDevice {
 public:
  /// Null when the mode is `None` or the device can't be opened.
  static std::unique_ptr<AudioDevice> Open(SoundMode mode, int loopback_sample_rate);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  /// Starts a clip some seconds in. Null when every voice is taken.
  std::unique_ptr<Voice> Play(std::shared_ptr<const AudioClip> clip, float seconds, const VoiceSettings& settings);
  void SetGain(float gain);
  void SetPaused(bool paused);
  /// Mixes the next interleaved stereo samples of a loopback device.
  void Mix(std::span<float> samples);

 private:
  friend class Voice;

  struct Upload {
    std::weak_ptr<const AudioClip> Clip;
    uint32_t Buffer;
  };

  AudioDevice(void* context, bool loopback);
  /// For this thread only, since other threads may run engines of their own.
  void MakeCurrent() const;
  uint32_t BufferOf(const std::shared_ptr<const AudioClip>& clip);

  void* context_;
  bool loopback_;
  std::vector<Upload> uploads_;
};

/// One clip being heard. Destroying it stops the sound.
class Voice {
 public:
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  void Apply(const VoiceSettings& settings);
  bool IsPlaying() const;
  /// Seconds into the clip.
  float Time() const;
  void Seek(float seconds);

 private:
  friend class AudioDevice;
  Voice(const AudioDevice& device, uint32_t source, std::shared_ptr<const AudioClip> clip);

  const AudioDevice& device_;
  uint32_t source_;
  std::shared_ptr<const AudioClip> clip_;
};

class AudioDevice;
class AudioListener;

/// The module that every sound passes through on its way to the device that the engine's settings chose.
class AudioMixer final : public Module {
 public:
  /// The overall level in decibels, 0 at first.
  static constexpr std::string_view kMasterVolume = "MasterVolume";
  static constexpr int kLoopbackSampleRate = 44100;

  explicit AudioMixer(Engine& engine);
  ~AudioMixer() override;

  /// Both throw for a parameter that the mixer doesn't expose.
  void SetParameter(std::string_view name, float decibels);
  float Parameter(std::string_view name) const;

  /// The one that was enabled last, if any is.
  AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  /// In loopback mode, mixes the next interleaved stereo samples; only this makes playback advance there.
  void Mix(std::span<float> samples);

 private:
  friend class AudioListener;
  friend class AudioSource;

  /// Null when sound is off or there is no sound card.
  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioListener*> listeners_;
  float master_decibels_ = 0;
  Subscription on_pause_;
};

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
