#include "platform/engine/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioSource.h"

namespace tandemere::engine {
namespace {

constexpr float kMaxDecibels = 20;

void CheckExposed(std::string_view name) {
  if (name != AudioMixer::kMasterVolume) throw core::ArgumentError(core::Format("The mixer has no \"{0}\".", name));
}

}  // namespace

AudioMixer::AudioMixer(Engine& engine) : device_(AudioDevice::Open(engine.Settings().Sound, kLoopbackSampleRate)) {
  if (device_) on_pause_ = engine.Paused.Subscribe(device_.get(), &AudioDevice::SetPaused);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetParameter(std::string_view name, float decibels) {
  CheckExposed(name);
  master_decibels_ = std::isnan(decibels) ? -kInfinity : std::min(decibels, kMaxDecibels);
  if (device_) device_->SetGain(std::pow(10.0f, master_decibels_ / 20));
}

float AudioMixer::Parameter(std::string_view name) const {
  CheckExposed(name);
  return master_decibels_;
}

void AudioMixer::Mix(std::span<float> samples) { core::Require(device_, "loopback device").Mix(samples); }

void RegisterAudio(Engine& engine) {
  engine.Register<AudioListener, AudioSource>();
  engine.Get<AudioMixer>();
  engine.Content().AddLoader<AudioClip>(".wav", [](Assets& assets, const std::string& path) {
    return std::make_shared<AudioClip>(DecodeWav(core::ReadFileBytes(assets.FullPath(path)), path));
  });
}

}  // namespace tandemere::engine
