#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/scene/EngineSettings.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
