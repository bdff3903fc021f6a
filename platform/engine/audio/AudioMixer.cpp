/*
 * Brings sound to the engine: decodes WAV files, plays them through OpenAL, and drives playback
 * from scene components. RegisterAudio sets up the component types, the mixer and the .wav loader.
 * The AudioMixer owns the AudioDevice, which is null without sound, and the list of enabled
 * listeners. An AudioSource takes that device in Play, holds the Voice it gets, and at the audio
 * stage updates the voice from its own fields and the listener's place. With no voice it keeps its
 * own clock, so playback still advances and ends.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Numeric.h"

namespace tandemere::engine {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatSize = 16;
constexpr size_t kExtensibleEncodingOffset = 24;
constexpr uint32_t kMaxSampleRate = 384000;

enum Encoding : uint32_t { kInteger = 1, kFloat = 3, kExtensible = 0xFFFE };

uint32_t LittleEndian(Bytes bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{bytes[i]} << (8 * i);
  return value;
}

bool HasTag(Bytes bytes, std::string_view tag) { return std::ranges::equal(bytes.first(tag.size()), tag); }

/// The body of the first chunk with a tag; none when it is missing or cut short.
std::optional<Bytes> FindChunk(Bytes chunks, std::string_view tag) {
  // Walks from header to header: four bytes of tag, four of body size, then the body. Fewer than 8
  // bytes left can't hold another header.
  while (chunks.size() >= kChunkHeaderSize) {
    const size_t size = LittleEndian(chunks.subspan(4, 4));
    const Bytes rest = chunks.subspan(kChunkHeaderSize);
    // Checked before the tag, so a body that is returned lies wholly inside the file.
    if (size > rest.size()) break;
    if (HasTag(chunks, tag)) return rest.first(size);
    // An odd body is followed by a padding byte that its size leaves out, so 7 moves on by 8.
    // Without this the next header would be read one byte off.
    const size_t padded_size = size + size % 2;
    chunks = rest.subspan(std::min(padded_size, rest.size()));
  }
  return std::nullopt;
}

uint32_t ReadEncoding(Bytes format) {
  const uint32_t encoding = LittleEndian(format.first(2));
  // An extensible format keeps its real encoding at bytes 24 and 25, so it takes 26 bytes to read
  // it. A shorter one leaves 0xFFFE, which the encoding check in DecodeWav refuses.
  if (encoding != kExtensible || format.size() < kExtensibleEncodingOffset + 2) return encoding;
  return LittleEndian(format.subspan(kExtensibleEncodingOffset, 2));
}

int16_t ReadSample(Bytes sample, uint32_t encoding) {
  if (encoding == kFloat) return core::ToInt<int16_t>(std::bit_cast<float>(LittleEndian(sample)) * 32767);
  // Only 8-bit samples are unsigned.
  if (sample.size() == 1) return static_cast<int16_t>((sample[0] - 128) * 256);
  // Keeps the top 16 bits of 16-, 24- and 32-bit samples: 56 34 12 becomes 0x1234.
  return static_cast<int16_t>(LittleEndian(sample.last(2)));
}

}  // namespace

AudioClip DecodeWav(Bytes bytes, std::string name) {
  const auto require = [&](bool condition, const char* problem) {
    if (!condition) throw core::ContentError(name + ": " + problem);
  };
  require(bytes.size() >= kFileHeaderSize && HasTag(bytes, "RIFF") && HasTag(bytes.subspan(8), "WAVE"),
          "not a WAV file");
  const auto format = FindChunk(bytes.subspan(kFileHeaderSize), "fmt ");
  const auto data = FindChunk(bytes.subspan(kFileHeaderSize), "data");
  require(format && format->size() >= kFormatSize, "the format chunk is missing or cut short");
  require(data.has_value(), "the data chunk is missing or cut short");

  const uint32_t encoding = ReadEncoding(*format);
  const uint32_t channels = LittleEndian(format->subspan(2, 2));
  const uint32_t sample_rate = LittleEndian(format->subspan(4, 4));
  const uint32_t bits = LittleEndian(format->subspan(14, 2));
  require(channels == 1 || channels == 2, "only mono and stereo are supported");
  require(sample_rate > 0 && sample_rate <= kMaxSampleRate, "the sample rate is out of range");
  const bool whole_bytes = bits % 8 == 0 && bits >= 8 && bits <= 32;
  require((encoding == kInteger && whole_bytes) || (encoding == kFloat && bits == 32),
          "the sample encoding is not supported");

  const size_t sample_size = bits / 8;
  // Rounding down keeps ReadSample inside the data: 11 bytes of 16-bit stereo make 2 frames, and
  // the last 3 bytes are ignored.
  const size_t frames = data->size() / (sample_size * channels);
  require(frames > 0, "there are no samples");
  AudioClip clip{std::move(name), static_cast<int>(channels), static_cast<int>(sample_rate),
                 std::vector<int16_t>(frames * channels)};
  for (size_t i = 0; i < clip.Samples.size(); ++i) {
    clip.Samples[i] = ReadSample(data->subspan(i * sample_size, sample_size), encoding);
  }
  return clip;
}

}  // namespace tandemere::engine

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"

namespace tandemere::engine {
namespace {

ALCcontext* ContextOf(void* context) { return static_cast<ALCcontext*>(context); }
ALCdevice* DeviceOf(void* context) { return alcGetContextsDevice(ContextOf(context)); }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(SoundMode mode, int loopback_sample_rate) {
  if (mode == SoundMode::None) return nullptr;
  const bool loopback = mode == SoundMode::Loopback;
  ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (!device) return nullptr;
  const ALCint loopback_format[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    loopback_sample_rate,
                                    0};
  ALCcontext* context = alcCreateContext(device, loopback ? loopback_format : nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(new AudioDevice(context, loopback));
}

AudioDevice::AudioDevice(void* context, bool loopback) : context_(context), loopback_(loopback) {
  MakeCurrent();
  // Sources work out their own loudness, since OpenAL can't blend between flat and placed sound.
  alDistanceModel(AL_NONE);
}

AudioDevice::~AudioDevice() {
  MakeCurrent();
  // Buffers go while their context is still current, and after the voices, because OpenAL won't
  // delete a buffer that a source uses.
  for (const Upload& upload : uploads_) alDeleteBuffers(1, &upload.Buffer);
  ALCdevice* device = DeviceOf(context_);
  alcSetThreadContext(nullptr);
  alcDestroyContext(ContextOf(context_));
  alcCloseDevice(device);
}

std::unique_ptr<Voice> AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float seconds,
                                         const VoiceSettings& settings) {
  MakeCurrent();
  const ALuint buffer = BufferOf(clip);
  ALuint source = 0;
  // OpenAL remembers an old error until it's asked, and that would look like a failure to make the
  // source.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;

  std::unique_ptr<Voice> voice(new Voice(*this, source, std::move(clip)));
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Settings and position are in place before the start, so nothing is heard at the wrong loudness
  // or from the wrong spot.
  voice->Apply(settings);
  voice->Seek(seconds);
  alSourcePlay(source);
  return voice;
}

void AudioDevice::SetGain(float gain) {
  MakeCurrent();
  alListenerf(AL_GAIN, gain);
}

void AudioDevice::SetPaused(bool paused) {
  if (loopback_) return;
  if (paused) {
    alcDevicePauseSOFT(DeviceOf(context_));
  } else {
    alcDeviceResumeSOFT(DeviceOf(context_));
  }
}

void AudioDevice::Mix(std::span<float> samples) {
  if (!loopback_) throw core::InvalidOperationError("Only a loopback device mixes on request");
  alcRenderSamplesSOFT(DeviceOf(context_), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

void AudioDevice::MakeCurrent() const {
  if (alcGetThreadContext() != context_) alcSetThreadContext(ContextOf(context_));
}

uint32_t AudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  // A voice shares ownership of its clip, so an expired clip has no voice left on its buffer. In
  // ~Voice the source goes first, since members are destroyed after the body.
  std::erase_if(uploads_, [](const Upload& upload) {
    const bool unused = upload.Clip.expired();
    if (unused) alDeleteBuffers(1, &upload.Buffer);
    return unused;
  });
  // Compares clip identity, not content: two clips with equal samples get a buffer each.
  const auto found = std::ranges::find(uploads_, clip, [](const Upload& upload) { return upload.Clip.lock(); });
  if (found != uploads_.end()) return found->Buffer;

  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->Samples.data(),
               static_cast<ALsizei>(clip->Samples.size() * sizeof(int16_t)), clip->SampleRate);
  uploads_.push_back({clip, buffer});
  return buffer;
}

Voice::Voice(const AudioDevice& device, uint32_t source, std::shared_ptr<const AudioClip> clip)
    : device_(device), source_(source), clip_(std::move(clip)) {}

Voice::~Voice() {
  device_.MakeCurrent();
  alDeleteSources(1, &source_);
}

void Voice::Apply(const VoiceSettings& settings) {
  device_.MakeCurrent();
  alSourcef(source_, AL_GAIN, settings.Gain);
  alSourcef(source_, AL_PITCH, settings.Pitch);
  alSourcei(source_, AL_LOOPING, settings.Loop);
  // The pan is a point on the half circle in front of the listener, who faces -z.
  const float pan = std::clamp(settings.Pan, -1.0f, 1.0f);
  // A pan of -1 gives (-1, 0, 0) and 0 gives (0, 0, -1), straight ahead.
  alSource3f(source_, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
}

bool Voice::IsPlaying() const {
  device_.MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float Voice::Time() const {
  device_.MakeCurrent();
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void Voice::Seek(float seconds) {
  device_.MakeCurrent();
  // OpenAL refuses an offset at the very end.
  const float last_sample = clip_->Length() - 1 / static_cast<float>(clip_->SampleRate);
  alSourcef(source_, AL_SEC_OFFSET, std::max(0.0f, std::min(seconds, last_sample)));
}

}  // namespace tandemere::engine

namespace tandemere::engine {
namespace {

// Caps the gain at 10 times, since 20 dB is 10 to the power of 20 / 20.
constexpr float kMaxDecibels = 20;

void CheckExposed(std::string_view name) {
  if (name != AudioMixer::kMasterVolume) throw core::ArgumentError(core::Format("The mixer has no \"{0}\".", name));
}

}  // namespace

AudioMixer::AudioMixer(Engine& engine) : device_(AudioDevice::Open(engine.Settings().Sound, kLoopbackSampleRate)) {
  // Pausing the engine pauses the device itself. The subscription holds a raw pointer, so it
  // mustn't outlive the device.
  if (device_) on_pause_ = engine.Paused.Subscribe(device_.get(), &AudioDevice::SetPaused);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetParameter(std::string_view name, float decibels) {
  CheckExposed(name);
  // NaN counts as silence: minus infinity makes the gain 0, while -20 gives 0.1. The value is kept
  // without a device too, so Parameter still answers with it.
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
    // The path doubles as the clip's name, so a decoding error begins with it.
    return std::make_shared<AudioClip>(DecodeWav(core::ReadFileBytes(assets.FullPath(path)), path));
  });
}

namespace {

// Above zero, so with a pitch of 0 or less a clip still advances and can end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8;

}  // namespace

// The mixer holds plain pointers, so OnDisable must take this one out again.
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
  // The voice and the position belong to the old clip. A place sought while stopped is kept for
  // the new one.
  if (IsPlaying()) Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  // Not IsActiveAndEnabled: a create hook may start a source whose own enable hook is still to come.
  if (!clip_ || !IsEnabled() || !Object().IsActive()) return;
  // Seek(3) and then Play starts at 3; playing again later without a Seek starts at 0.
  if (!just_sought_) time_ = 0;
  if (Loop) time_ = Repeat(time_, clip_->Length());
  // Frees the old source before asking for a new one, so a restart can reuse it when every voice
  // is taken.
  voice_.reset();
  // The voice stays null without a device or a free source; Update then does the timekeeping.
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
  // NaN and infinity go to 0. The flag makes the next Play keep this place; while playing, Update
  // clears it.
  time_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  just_sought_ = true;
  if (voice_) voice_->Seek(Loop ? Repeat(time_, clip_->Length()) : time_);
}

void AudioSource::Update() {
  just_sought_ = false;
  const VoiceSettings settings = Settings();
  if (voice_) {
    // Applied at each update, so changed fields and moves of the source or listener are heard
    // while it plays.
    voice_->Apply(settings);
    time_ = voice_->Time();
    // A voice that has run out ends the source too, which puts the position back to 0.
    if (!voice_->IsPlaying()) Stop();
    return;
  }
  // Silent playback follows unscaled time and the limited pitch: 0.5 seconds at pitch 2 moves 1
  // second on.
  time_ += Time().Unscaled().Delta * settings.Pitch;
  if (Loop) {
    time_ = Repeat(time_, clip_->Length());
  } else if (time_ >= clip_->Length()) {
    Stop();
  }
}

VoiceSettings AudioSource::Settings() const {
  // The argument order matters: with NaN, max returns its first argument, so the pitch becomes
  // 0.01.
  VoiceSettings settings{
      .Gain = Clamp01(Volume), .Pitch = std::min(std::max(kMinPitch, Pitch), kMaxPitch), .Loop = Loop};
  const AudioListener* listener = GetEngine().Get<AudioMixer>().Listener();
  const float blend = Clamp01(SpatialBlend);
  if (!listener || blend == 0) return settings;

  const Vec3 offset = Object().Position() - listener->Object().Position();
  const float distance = Clamp(glm::length(offset), MinDistance, MaxDistance);
  // Catches NaN as well as 0, which comes from a zero MinDistance at the listener's own place; the
  // divisions below need it.
  if (!(distance > 0)) return settings;
  // With MinDistance 1, a sound 4 away has its gain multiplied by 0.25 at full blend and by 0.625
  // at half. Past MaxDistance the gain stops falling but isn't cut to 0.
  settings.Gain *= Lerp(1, MinDistance / distance, blend);
  // Within the minimum distance the pan narrows, so that a sound at the listener's feet doesn't flip from ear to ear.
  settings.Pan = blend * glm::dot(offset, listener->Object().Right()) / std::max(glm::length(offset), MinDistance);
  return settings;
}

}  // namespace tandemere::engine
