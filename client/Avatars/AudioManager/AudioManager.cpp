/*
 * Plays sounds on pooled instances, finds them again by id, and sets the main volume that the host
 * asks for. An event goes through the loaded bank to a clip, the clip and its options become
 * instance parameters, and the instance's set-up starts the source and a watch that returns it to
 * the pool once it stops. The manager isn't told of that return, so its map can hold sounds that
 * have ended; Plays() tells them apart. Events need a loaded bank, while clips passed in directly
 * don't.
 */
#include "client/Avatars/AudioManager/AudioManager.h"

#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"
#include "schemas/audio_generated.h"

namespace tandemere::client {
namespace {

constexpr float kSilentDecibels = -144;

/// An instance may since have gone back to the pool, been lent out for another sound, or been destroyed with its
/// parent.
bool Plays(const std::pair<const int64_t, Handle<AudioInstance>>& entry) {
  const auto& [id, instance] = entry;
  // The handle is tested first, as a destroyed instance can't be asked anything. The id is
  // compared last: an instance that played sound 7 and now plays 9 is in use, but no longer counts
  // for 7.
  return instance && instance->InUse() && instance->SoundId == id;
}

}  // namespace

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::audio;

TD_MESSAGE_FIELDS(FBSetEngineAudioVolumeRequest, wire::set_engine_audio_volume::Request, TD_FIELD(Volume, VT_VOLUME));

void AudioManager::Describe(Fields<AudioManager>& fields) {
  fields.Authored("verboseLogging", &AudioManager::verbose_logging_);
  fields.Injected(&AudioManager::main_mixer_);
  fields.Injected(&AudioManager::pool_);
  fields.Injected(&AudioManager::bridge_);
  fields.Injected(&AudioManager::console_);
}

// Listens from creation on, since the first frame dispatches the host's messages before any start hook has run.
void AudioManager::OnCreate() {
  // Silent until the host sends a volume.
  SetMainVolume(0);
  subscriptions_ +=
      bridge_->SubscribeToTask<FBSetEngineAudioVolumeRequest>([this](const auto& request, const RequestId& id) {
        SetMainVolume(request.Volume);
        bridge_->SendResponseToNative(FBSetEngineAudioVolumeResponse{}, id);
      });
  // Goes through the bridge as a simulated message, so the command tests the same handler that
  // serves the host.
  subscriptions_ += console_->Add("audio.set-volume volume", "Set main mixer audio volume", [this](float volume) {
    bridge_->SimulateIncomingMessage(FBSetEngineAudioVolumeRequest{volume});
  });
  subscriptions_ += console_->Add("audio.verbose on", "Sets Verbose logging for Play events",
                                  [this](bool on) { verbose_logging_ = on; });
}

// The logarithm of 0 is minus infinity, so 0 and below get a fixed floor instead. Otherwise 1
// gives 0, 0.5 about -30 and 0.1 gives -100.
float AudioManager::LinearToDecibel(float volume) { return volume > 0 ? 100 * std::log10(volume) : kSilentDecibels; }

void AudioManager::SetMainVolume(float volume) {
  // Clamped before scaling, so a request of 1.5 has the same effect as 1, and a negative one the
  // same as 0.
  main_volume_ = Clamp01(volume) * MAX_VOLUME;
  main_mixer_->SetParameter(AudioMixer::kMasterVolume, LinearToDecibel(main_volume_));
}

void AudioManager::LoadAudioBank(std::shared_ptr<AudioBank> bank) {
  // Before the bank is stored: if it is null or its contents are rejected, the exception leaves
  // the previous bank loaded.
  Require(bank, "audio bank").Init();
  audio_bank_ = std::move(bank);
}

// Returns kNoAudioId when nothing plays. A missing bank is always logged, but an event without
// clips only in verbose mode; a null event takes that second path too, with an empty name in the
// log.
int64_t AudioManager::PlayAudio(const AudioEventRef& event, const AudioOptions& options) {
  if (!audio_bank_) {
    TD_LOG_WARNING("No Audio Bank loaded!");
    return kNoAudioId;
  }
  if (auto clip = audio_bank_->TryGetAudioClipFromEvent(event.get(), options.Order))
    return PlayAudio(std::move(clip), options);
  if (verbose_logging_) TD_LOG_WARNING("No clips for audio event {0}", event ? event->EventName() : "");
  return kNoAudioId;
}

// The pitch is drawn anew for each call, between the two bounds in the options, so repeats of one
// clip can sound different.
int64_t AudioManager::PlayAudio(std::shared_ptr<AudioClip> clip, const AudioOptions& options) {
  const AudioInstanceParameters parameters{.Position = options.Position,
                                           .Parent = options.TransformToAttach,
                                           .Clip = std::move(clip),
                                           .Volume = options.Volume,
                                           .Pitch = RandomRange(options.PitchVariationMin, options.PitchVariationMax),
                                           .SpatialBlend = options.SpatialBlend,
                                           .Time = options.Time,
                                           .Loop = options.Loop};
  return PlayAudio(parameters, options.Id);
}

int64_t AudioManager::PlayAudio(const AudioInstanceParameters& parameters, int64_t id) {
  // Ended sounds are removed first, so that an id still in the map afterwards belongs to a sound
  // that is really playing. Without this a caller couldn't reuse its own id after the sound had
  // ended.
  std::erase_if(running_instances_, std::not_fn(Plays));
  if (id == kNoAudioId) id = NextId();
  if (running_instances_.contains(id)) throw ArgumentError(Format("The sound {0} is still playing.", id));
  AudioInstance& instance = pool_->Spawn(parameters);
  // The pool's set-up doesn't know the id, so it is set here; until then the instance carries that
  // of its previous sound, and Plays() would reject it.
  instance.SoundId = id;
  running_instances_[id] = &instance;
  return id;
}

bool AudioManager::IsPlaying(int64_t id) const {
  const auto entry = running_instances_.find(id);
  return entry != running_instances_.end() && Plays(*entry);
}

void AudioManager::StopAudio(int64_t id) {
  // Only an instance that still plays this id is despawned, so stopping an old id can't cut off a
  // newer sound on the same instance. The entry goes in either case, and an unknown id does
  // nothing.
  if (IsPlaying(id)) pool_->Despawn(*running_instances_.at(id));
  running_instances_.erase(id);
}

namespace {

class AudioManagerInstaller final : public Installer {
 public:
  static void Describe(Fields<AudioManagerInstaller>& fields) {
    fields.Required("audioManager", &AudioManagerInstaller::manager_);
    fields.Required("audioInstance", &AudioManagerInstaller::instance_);
    fields.Authored("desiredPoolSize", &AudioManagerInstaller::desired_pool_size_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<AudioManager>().From(FromTemplate{manager_}).Eager();
    BindPool<AudioInstance::Pool>(container,
                                  {instance_, desired_pool_size_, desired_pool_size_, "Audio Instances (SFX)"});
  }

  TemplateRef manager_;
  TemplateRef instance_;
  size_t desired_pool_size_ = 16;
};

/// Loads its scene's bank into the root's manager.
class AudioBankInstaller final : public Installer {
 public:
  static void Describe(Fields<AudioBankInstaller>& fields) {
    fields.Required("audioBankReference", &AudioBankInstaller::reference_);
    fields.Injected(&AudioBankInstaller::audio_manager_);
  }

 private:
  // The manager holds one bank at a time, so this replaces the one loaded before.
  void InstallBindings(Container&) override { audio_manager_->LoadAudioBank(reference_->Bank); }

  Handle<AudioBankReference> reference_;
  AudioManager* audio_manager_ = nullptr;
};

}  // namespace

void RegisterAudioManager(Engine& engine) {
  engine.Register<AudioBank, AudioBankInstaller, AudioBankReference, AudioEvent, AudioInstance, AudioManager,
                  AudioManagerInstaller, PlaySFX, RandomAudioPlayer>();
}

void AudioBank::Element::Describe(Fields<Element>& fields) {
  fields.Authored("audioEvent", &Element::Event);
  fields.Authored("audioClip", &Element::Clips);
}

void AudioBank::Describe(Fields<AudioBank>& fields) {
  fields.Authored("include", &AudioBank::include_);
  fields.Authored("elements", &AudioBank::elements_);
}

// Entries point into the elements of this bank and of the included ones, so those lists must stay
// unchanged while the dictionary is in use.
void AudioBank::Init() {
  bank_dictionary_.clear();
  Index(*this);
}

// Included banks are indexed first, into the same dictionary. An event name must therefore be
// unique across the whole tree, and a bank can't override an event of one it includes. The error
// names the bank being initialised, even if the repeated event lies in an included one.
void AudioBank::Index(const AudioBank& bank) {
  for (const auto& included : bank.include_) Index(Require(included, "audio bank"));
  for (const Element& element : bank.elements_) {
    if (!element.Event || bank_dictionary_.emplace(element.Event->EventName(), Entry{&element}).second) continue;
    throw ContentError(Format("The audio bank {0} has the event {1} twice.", Name(), element.Event->EventName()));
  }
}

std::shared_ptr<AudioClip> AudioBank::TryGetAudioClipFromEvent(const AudioEvent* event, GetAudioOrder order) {
  const auto found = event ? bank_dictionary_.find(event->EventName()) : bank_dictionary_.end();
  if (found == bank_dictionary_.end() || found->second.Source->Clips.empty()) return nullptr;
  auto& [source, index] = found->second;
  const int count = static_cast<int>(source->Clips.size());
  switch (order) {
    case GetAudioOrder::Random: index = RandomRange(0, count); break;
    // The index starts at -1, so three clips play as 0, 1, 2, 0. Random and default lookups move
    // the same index, and a cyclic one after them continues from there.
    case GetAudioOrder::Cyclic: index = (index + 1) % count; break;
    default: index = 0; break;
  }
  return source->Clips[index];
}

void AudioInstance::Setup(const AudioInstanceParameters& parameters) {
  if (parameters.Parent) Object().SetParent(parameters.Parent, KeepPose::Local);
  // After the parent is set, so that attaching can't alter the pose asked for.
  Object().SetPose(parameters.Position, parameters.Rotation);
  audio_source_->SetClip(parameters.Clip);
  audio_source_->Volume = parameters.Volume;
  audio_source_->Pitch = parameters.Pitch;
  audio_source_->Loop = parameters.Loop;
  audio_source_->SpatialBlend = parameters.SpatialBlend;
  audio_source_->Seek(parameters.Time);
  audio_source_->Play();
  in_use_ = true;
  // Last, because the watch takes a source that isn't playing as finished.
  auto_despawn_.Start(DespawnWhenStopped());
}

void AudioInstance::CleanUp() {
  audio_source_->SetClip(nullptr);
  auto_despawn_.StopAll();
  in_use_ = false;
}

// Waiting on the source's own state covers every way in which it can stop. The token ends the wait
// if the instance is destroyed first.
Task<> AudioInstance::DespawnWhenStopped() {
  const CancellationToken destroyed = DestructionToken();
  co_await WaitWhile([this] { return audio_source_->IsPlaying(); }, destroyed);
  pool_->Despawn(*this);
}

void PlaySFX::Describe(Fields<PlaySFX>& fields) {
  fields.Required("event", &PlaySFX::Event);
  fields.Authored("volume", &PlaySFX::Volume);
  fields.Authored("delay", &PlaySFX::Delay);
  fields.Authored("pitchVariationMin", &PlaySFX::PitchVariationMin);
  fields.Authored("pitchVariationMax", &PlaySFX::PitchVariationMax);
  fields.Authored("spatialBlend", &PlaySFX::SpatialBlend);
  fields.Authored("loop", &PlaySFX::Loop);
  fields.Injected(&PlaySFX::audio_manager_);
}

// Stops a Play() routine that is still in its delay, then the sound already started. Exchanging
// the id forgets that sound, so disabling again doesn't ask for it a second time.
void PlaySFX::OnDisable() {
  StopAllRoutines();
  if (audio_manager_) audio_manager_->StopAudio(std::exchange(id_, kNoAudioId));
}

Task<> PlaySFX::Play() {
  if (Delay > 0) co_await tasks::Delay(Delay);
  // Checked after the delay, right before the manager is needed.
  if (!audio_manager_) co_return;
  id_ = audio_manager_->PlayAudio(Event, {.Position = Object().Position(),
                                          .TransformToAttach = &Object(),
                                          .Volume = Volume,
                                          .SpatialBlend = SpatialBlend,
                                          .PitchVariationMin = PitchVariationMin,
                                          .PitchVariationMax = PitchVariationMax,
                                          .Loop = Loop});
}

void RandomAudioPlayer::OnStart() {
  audio_source_ = &Object().Require<AudioSource>();
  // A looping source would keep playing, and OnFrame() would never move on to the next clip.
  audio_source_->Loop = false;
  PlayNextClip();
}

void RandomAudioPlayer::OnFrame() {
  if (!audio_source_->IsPlaying()) PlayNextClip();
}

// When the draw repeats the current clip, the one after it is taken: with three clips, drawing 2
// again gives (2 + 1) % 3 = 0. A single clip does repeat, as (0 + 1) % 1 is 0. The count is tested
// so that the remainder is never taken by zero; the list itself needs at least one clip.
void RandomAudioPlayer::PlayNextClip() {
  const int count = static_cast<int>(soundtrack_.size());
  const int drawn = RandomRange(0, count);
  current_audio_clip_index_ = drawn == current_audio_clip_index_ && count > 0 ? (drawn + 1) % count : drawn;
  audio_source_->SetClip(soundtrack_.at(current_audio_clip_index_));
  audio_source_->Play();
}

}  // namespace tandemere::client
