/*
 * Two components that start sounds by themselves. One asks the manager for a sound when enabled
 * and keeps the id to stop it by; the other drives its object's audio source directly, looking
 * each frame whether the next clip is due.
 */
#include "client/Avatars/AudioManager/AudioPlayers.h"

#include "platform/engine/math/Random.h"

namespace tandemere::client {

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

void PlaySFX::OnDisable() {
  // Ends a Play still waiting out its delay, which would otherwise start a sound after the
  // disable.
  StopAllRoutines();
  if (audio_manager_) audio_manager_->StopAudio(std::exchange(id_, kNoAudioId));
}

Task<> PlaySFX::Play() {
  if (Delay > 0) co_await tasks::Delay(Delay);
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
  // A looping source would not stop by itself, and OnFrame moves on only once it has stopped.
  audio_source_->Loop = false;
  PlayNextClip();
}

void RandomAudioPlayer::OnFrame() {
  if (!audio_source_->IsPlaying()) PlayNextClip();
}

void RandomAudioPlayer::PlayNextClip() {
  const int count = static_cast<int>(soundtrack_.size());
  const int drawn = RandomRange(0, count);
  // Drawing 2 again out of 3 clips gives (2 + 1) % 3 = 0; a lone clip gives (0 + 1) % 1 = 0 and
  // repeats.
  current_audio_clip_index_ = drawn == current_audio_clip_index_ && count > 0 ? (drawn + 1) % count : drawn;
  audio_source_->SetClip(soundtrack_.at(current_audio_clip_index_));
  audio_source_->Play();
}

}  // namespace tandemere::client
