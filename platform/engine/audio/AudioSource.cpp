/*
 * Plays clips for scene objects and keeps the mixer's list of enabled listeners. `Play` asks the
 * device for a voice and subscribes `Update` to the audio stage; that subscription, not the voice,
 * is what counts as playing. `Update` sends fresh settings to the voice and reads its time back,
 * or advances the time itself when there is no voice. `Stop` ends both and rewinds.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioMixer.h"

namespace tandemere::engine {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8;

}  // namespace

// The newest listener goes last, where the mixer looks for the current one, so disabling it hands
// hearing back to the one enabled before it.
void AudioListener::OnEnable() { GetEngine().Get<AudioMixer>().listeners_.push_back(this); }

void AudioListener::OnDisable() { std::erase(GetEngine().Get<AudioMixer>().listeners_, this); }

void AudioSource::Describe(Fields<AudioSource>& fields) {
  fields.Authored("clip", &AudioSource::clip_);
  fields.Authored("volume", &AudioSource::Volume);
  fields.Authored("pitch", &AudioSource::Pitch);
  fields.Authored("loop", &AudioSource::Loop);
  fields.Authored("spatialBlend", &AudioSource::SpatialBlend);
  fields.Authored("minDistance", &AudioSource::MinDistance);
  fields.Authored("maxDistance", &AudioSource::MaxDistance);
  fields.Authored("playOnEnable", &AudioSource::PlayOnEnable);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
  if (PlayOnEnable) Play();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (IsPlaying()) Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  // Not IsActiveAndEnabled: a create hook may start a source whose own enable hook is still to come.
  if (!clip_ || !IsEnabled() || !Object().IsActive()) return;
  if (!just_sought_) time_ = 0;
  // A looping clip of 1 s that was sought to 2.97 s starts at 0.97 s.
  if (Loop) time_ = Repeat(time_, clip_->Length());
  // The old voice goes first; otherwise a restart would still hold it while the device looks for a
  // free one.
  voice_.reset();
  if (const auto& device = GetEngine().Get<AudioMixer>().device_) voice_ = device->Play(clip_, time_, Settings());
  if (!each_frame_) each_frame_ = GetEngine().At(Stage::Audio, [this] { Update(); });
  just_sought_ = false;
}

void AudioSource::Stop() {
  each_frame_.Reset();
  voice_.reset();
  time_ = 0;
  just_sought_ = false;
}

void AudioSource::Seek(float seconds) {
  time_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  just_sought_ = true;
  if (voice_) voice_->Seek(Loop ? Repeat(time_, clip_->Length()) : time_);
}

void AudioSource::Update() {
  // A seek counts for `Play` until the next update; after that, `Play` starts over.
  just_sought_ = false;
  const VoiceSettings settings = Settings();
  if (voice_) {
    voice_->Apply(settings);
    time_ = voice_->Time();
    if (!voice_->IsPlaying()) Stop();
    return;
  }
  time_ += Time().Unscaled().Delta * settings.Pitch;
  if (Loop) {
    time_ = Repeat(time_, clip_->Length());
  } else if (time_ >= clip_->Length()) {
    Stop();
  }
}

VoiceSettings AudioSource::Settings() const {
  // The order of the arguments to `max` matters: a NaN pitch fails the comparison and yields
  // `kMinPitch`.
  VoiceSettings settings{
      .Gain = Clamp01(Volume), .Pitch = std::min(std::max(kMinPitch, Pitch), kMaxPitch), .Loop = Loop};
  const AudioListener* listener = GetEngine().Get<AudioMixer>().Listener();
  const float blend = Clamp01(SpatialBlend);
  if (!listener || blend == 0) return settings;

  const Vec3 offset = Object().Position() - listener->Object().Position();
  const float distance = Clamp(glm::length(offset), MinDistance, MaxDistance);
  // With a minimum distance of 0 and the source right at the listener, both divisions below would
  // be 0 / 0.
  if (!(distance > 0)) return settings;
  settings.Gain *= Lerp(1, MinDistance / distance, blend);
  // Within the minimum distance the pan narrows, so that a sound at the listener's feet doesn't flip from ear to ear.
  settings.Pan = blend * glm::dot(offset, listener->Object().Right()) / std::max(glm::length(offset), MinDistance);
  return settings;
}

}  // namespace tandemere::engine
