/*
 * Plays clips through OpenAL. Open makes a device with its context, Play turns a clip into an
 * OpenAL source owned by a Voice, and BufferOf lets voices of the same clip share one uploaded
 * buffer. Source, buffer and listener calls act on the thread's current context, so MakeCurrent
 * comes before them; calls that take the device itself don't need it. Voices keep a reference to
 * their device and must be destroyed before it.
 */
#include "platform/engine/audio/AudioDevice.h"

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
  // A loopback device needs its output format up front, and it must match the float stereo that
  // Mix renders. The list ends with a zero.
  const ALCint loopback_format[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    loopback_sample_rate,
                                    0};
  ALCcontext* context = alcCreateContext(device, loopback ? loopback_format : nullptr);
  if (!context) {
    // No AudioDevice owns the device yet, so it's closed by hand.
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
  for (const Upload& upload : uploads_) alDeleteBuffers(1, &upload.Buffer);
  // The device is looked up through the context, so this must come before the context is
  // destroyed.
  ALCdevice* device = DeviceOf(context_);
  // A context shouldn't be destroyed while it's current on this thread.
  alcSetThreadContext(nullptr);
  alcDestroyContext(ContextOf(context_));
  alcCloseDevice(device);
}

std::unique_ptr<Voice> AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float seconds,
                                         const VoiceSettings& settings) {
  MakeCurrent();
  const ALuint buffer = BufferOf(clip);
  ALuint source = 0;
  // Clears any older error, so the check below sees only whether a source could be made.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;

  // From here the voice owns the source and deletes it in its destructor.
  std::unique_ptr<Voice> voice(new Voice(*this, source, std::move(clip)));
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Positions count from the listener, so the pan needs no listener position.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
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
  // OpenAL counts stereo frames: 512 floats are 256 of them.
  alcRenderSamplesSOFT(DeviceOf(context_), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

void AudioDevice::MakeCurrent() const {
  if (alcGetThreadContext() != context_) alcSetThreadContext(ContextOf(context_));
}

uint32_t AudioDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  // Buffers of dead clips wait for the next Play to be freed. A voice holds its clip, so the
  // upload it is playing can't expire.
  std::erase_if(uploads_, [](const Upload& upload) {
    const bool unused = upload.Clip.expired();
    if (unused) alDeleteBuffers(1, &upload.Buffer);
    return unused;
  });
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
  // The point lies at distance 1: a pan of 0.6 gives x 0.6 and z -0.8. The clamp keeps the root
  // real.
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
  // With 44100 frames at 44100 Hz, seeking to 5 lands one sample before 1 second; a negative time
  // gives 0.
  alSourcef(source_, AL_SEC_OFFSET, std::max(0.0f, std::min(seconds, last_sample)));
}

}  // namespace tandemere::engine
