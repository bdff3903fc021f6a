/*
 * Runs one pooled sound from set-up to its return. Setup() starts the source and then a task that
 * waits for it to stop and hands the instance back to the pool; CleanUp() undoes the clip, the
 * task and the in-use mark.
 */
#include "client/Avatars/AudioManager/AudioInstance.h"

namespace tandemere::client {

void AudioInstance::Setup(const AudioInstanceParameters& parameters) {
  if (parameters.Parent) Object().SetParent(parameters.Parent, KeepPose::Local);
  Object().SetPose(parameters.Position, parameters.Rotation);
  audio_source_->SetClip(parameters.Clip);
  audio_source_->Volume = parameters.Volume;
  audio_source_->Pitch = parameters.Pitch;
  audio_source_->Loop = parameters.Loop;
  audio_source_->SpatialBlend = parameters.SpatialBlend;
  audio_source_->Seek(parameters.Time);
  audio_source_->Play();
  in_use_ = true;
  auto_despawn_.Start(DespawnWhenStopped());
}

void AudioInstance::CleanUp() {
  audio_source_->SetClip(nullptr);
  // A wait left running could despawn the instance after it had been lent out for another sound.
  auto_despawn_.StopAll();
  in_use_ = false;
}

Task<> AudioInstance::DespawnWhenStopped() {
  const CancellationToken destroyed = DestructionToken();
  co_await WaitWhile([this] { return audio_source_->IsPlaying(); }, destroyed);
  pool_->Despawn(*this);
}

}  // namespace tandemere::client
