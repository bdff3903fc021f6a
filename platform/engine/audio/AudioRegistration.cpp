/*
 * Makes the audio components and the mixer known to an engine, and loads `.wav` assets as shared
 * clips whose decoding errors begin with the asset's path.
 */
#include "platform/core/Files.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"

namespace tandemere::engine {

void RegisterAudio(Engine& engine) {
  engine.Register<AudioListener, AudioSource>();
  engine.Get<AudioMixer>();
  engine.Content().AddLoader<AudioClip>(".wav", [](Assets& assets, const std::string& path) {
    return std::make_shared<AudioClip>(DecodeWav(core::ReadFileBytes(assets.FullPath(path)), path));
  });
}

}  // namespace tandemere::engine
