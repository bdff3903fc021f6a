#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
