/*
 * Makes the sound types known to the engine and binds them into containers. One installer builds
 * the manager from a template and sets up the pool of sound instances; the other works for a
 * scene, passing the bank that its reference holds to the manager injected into it.
 */
#include "client/Avatars/AudioManager/AudioPlayers.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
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
    // Both size arguments take the same number, 16 unless the installer's data says otherwise.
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
  // Binds nothing: it only calls the manager, which must therefore have been injected before
  // bindings are installed.
  void InstallBindings(Container&) override { audio_manager_->LoadAudioBank(reference_->Bank); }

  Handle<AudioBankReference> reference_;
  AudioManager* audio_manager_ = nullptr;
};

}  // namespace

void RegisterAudioManager(Engine& engine) {
  engine.Register<AudioBank, AudioBankInstaller, AudioBankReference, AudioEvent, AudioInstance, AudioManager,
                  AudioManagerInstaller, PlaySFX, RandomAudioPlayer>();
}

}  // namespace tandemere::client
