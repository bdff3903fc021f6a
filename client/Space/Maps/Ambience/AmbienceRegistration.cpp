#include "client/Session/SceneComponentInstaller.h"
#include "client/Space/Maps/Ambience/AmbienceSystem.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class AmbienceSystemInstaller final : public SceneComponentInstaller<AmbienceSystem> {};

class AmbienceLibraryInstaller final : public Installer {
 public:
  static void Describe(Fields<AmbienceLibraryInstaller>& fields) {
    fields.Required("library", &AmbienceLibraryInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<AmbienceLibrary>().FromInstance(library_).OnInstantiated(&AmbienceLibrary::Init);
  }

  std::shared_ptr<AmbienceLibrary> library_;
};

}  // namespace

void RegisterAmbience(Engine& engine) {
  engine.Register<AmbienceSystemInstaller, AmbienceSystem, AmbienceLibraryInstaller, AmbienceLibrary>();
  engine.Register<AmbienceLighting, AmbienceBackgroundColor, AmbienceFX>();
}

}  // namespace tandemere::client
