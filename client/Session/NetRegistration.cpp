/*
 * Connects the session's classes to the engine: the installers bind services and maps into a
 * container, and RegisterNet makes the installers, components and data assets known to the engine.
 * The two settings objects and the map set come from authored data and are shared with the
 * container, not copied.
 */
#include "client/Shell/Net/Realtime/Runtime/RealtimeSessionManager.h"
#include "client/Shell/Net/Realtime/Runtime/ServerSettings.h"
#include "client/Shell/Net/Sim/Runtime/AutoJoinSpace.h"
#include "client/Shell/Net/Sim/Runtime/BlackboardObserver.h"
#include "client/Shell/Net/Sim/Runtime/CameraSimPredictionCulling.h"
#include "client/Shell/Net/Sim/Runtime/InjectingEntityViewUpdater.h"
#include "client/Shell/Net/Sim/Runtime/LocalDebugRunners.h"
#include "client/Shell/Net/Sim/Runtime/MapDefinition.h"
#include "client/Shell/Net/Sim/Runtime/MapMarkers.h"
#include "client/Shell/Net/Sim/Runtime/MatchSystem.h"
#include "client/Shell/Net/Sim/Runtime/SceneComponentInstaller.h"
#include "client/Shell/Net/Sim/Runtime/SimInputProvider.h"
#include "client/Shell/Net/Sim/Runtime/SimSessionManager.h"
#include "client/Shell/Net/Sim/Runtime/SimSessionManagerTestCommands.h"
#include "client/Shell/Net/Sim/Runtime/SimulationStateMessenger.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "platform/runner/MapData.h"

namespace tandemere::client {
namespace {

class NetInstaller final : public Installer {
 public:
  static void Describe(Fields<NetInstaller>& fields) {
    fields.Required("serverSettings", &NetInstaller::server_settings_);
    fields.Required("simAppContainer", &NetInstaller::sim_app_container_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<RealtimeSessionManager>().From(NewObject{"Net Entry Point"}).WithInterfaces();
    container.Bind<SimSessionManager>().From(NewObject{"Sim Session Manager"}).WithInterfaces();
    container.Bind<SimSessionManagerTestCommands>().Eager();
    // The client needs the realtime network as a constructor argument, so a factory resolves that
    // from the container first.
    container.Bind<realtime::RealtimeClient>().FromFactory(
        [](Container& from) { return std::make_shared<realtime::RealtimeClient>(from.Resolve<realtime::Network>()); });
    // Everyone who injects the settings gets this same object. RealtimeSessionManager writes the
    // app id, the player's time to live and the command line's overrides into it, and those
    // changes are seen by all its users.
    container.Bind<ServerSettings>().FromInstance(server_settings_);
    container.Bind<SimAppContainer>().FromInstance(sim_app_container_);
    container.Bind<SimulationStateMessenger>().WithInterfaces().Eager();
    container.Bind<SimInputProvider>().Eager();
  }

  std::shared_ptr<ServerSettings> server_settings_;
  std::shared_ptr<SimAppContainer> sim_app_container_;
};

class MapSetInstaller final : public Installer {
 public:
  static void Describe(Fields<MapSetInstaller>& fields) { fields.Required("mapSet", &MapSetInstaller::map_set_); }

 private:
  void InstallBindings(Container& container) override {
    for (MapDefinition& map : map_set_->MapDefinitions) {
      // The pointer refers to one element but shares ownership of the whole set, so the set lives
      // as long as any of its maps is held. The vector must not grow or shrink after this, because
      // that could move the elements from under these pointers.
      container.Bind<MapDefinition>().Cached().FromInstance(std::shared_ptr<MapDefinition>(map_set_, &map));
    }
  }

  std::shared_ptr<MapSet> map_set_;
};

// The behaviour comes from the base template; the separate class gives each installer a type of
// its own to register.
class EntityViewUpdaterInstaller final : public SceneComponentInstaller<runner::EntityViewUpdater> {};
class MapDataInstaller final : public SceneComponentInstaller<runner::MapData> {};

class InjectingEntityViewUpdaterInstaller final : public SceneComponentInstaller<InjectingEntityViewUpdater> {
  // Code that asks for the plain EntityViewUpdater gets the injecting one through this.
  void Refine(Binder<InjectingEntityViewUpdater>& binding) override { binding.As<runner::EntityViewUpdater>(); }
};

}  // namespace

void RegisterNet(Engine& engine) {
  engine.Register<NetInstaller, ServerSettings, SimAppContainer, AutoJoinSpace>();
  engine.Register<SimRunnerLocalDebugKestry, _SimRunnerLocalDebugKestry>();
  engine.Register<MatchSystemData, MatchSystemInstaller, BlackboardObserver, CameraSimPredictionCulling>();
  engine.Register<MapSet, MapSetInstaller, MapEntryPoint, MapGrid, MapDataInstaller>();
  engine.Register<EntityViewUpdaterInstaller, InjectingEntityViewUpdater, InjectingEntityViewUpdaterInstaller>();
}

}  // namespace tandemere::client
