/*
 * Registers the installers and scene types of the simulation's runtime with the engine. The
 * installers put the input provider, the maps of a set and components such as the view updater
 * into the container.
 */
#include "client/Shell/Net/Sim/Runtime/InjectingEntityViewUpdater.h"
#include "client/Shell/Net/Sim/Runtime/MapDefinition.h"
#include "client/Shell/Net/Sim/Runtime/MapMarkers.h"
#include "client/Shell/Net/Sim/Runtime/SceneComponentInstaller.h"
#include "client/Shell/Net/Sim/Runtime/SimInputProvider.h"
#include "platform/runner/MapData.h"

namespace tandemere::client {
namespace {

class NetInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<SimInputProvider>().Eager(); }
};

class MapSetInstaller final : public Installer {
 public:
  // `InstallBindings` uses the set without a null check, so the field has to be required.
  static void Describe(Fields<MapSetInstaller>& fields) { fields.Required("mapSet", &MapSetInstaller::map_set_); }

 private:
  void InstallBindings(Container& container) override {
    for (MapDefinition& map : map_set_->MapDefinitions) {
      // Points at the map inside the set but shares ownership of the whole set. Nothing is copied,
      // and the set lives as long as one of these pointers does.
      container.Bind<MapDefinition>().Cached().FromInstance(std::shared_ptr<MapDefinition>(map_set_, &map));
    }
  }

  std::shared_ptr<MapSet> map_set_;
};

class EntityViewUpdaterInstaller final : public SceneComponentInstaller<runner::EntityViewUpdater> {};
class MapDataInstaller final : public SceneComponentInstaller<runner::MapData> {};

class InjectingEntityViewUpdaterInstaller final : public SceneComponentInstaller<InjectingEntityViewUpdater> {
  // Also answers requests for the base type, so users of the view updater needn't know which kind
  // the scene has.
  void Refine(Binder<InjectingEntityViewUpdater>& binding) override { binding.As<runner::EntityViewUpdater>(); }
};

}  // namespace

void RegisterNet(Engine& engine) {
  engine.Register<NetInstaller, MapSet, MapSetInstaller, MapEntryPoint, MapGrid, MapDataInstaller>();
  engine.Register<EntityViewUpdaterInstaller, InjectingEntityViewUpdater, InjectingEntityViewUpdaterInstaller>();
}

}  // namespace tandemere::client
