/*
 * Binds the services behind a networked session into the container, and keeps the host informed of
 * the simulation's state. NetInstaller binds the session managers, the realtime client and the two
 * authored assets, one of which holds an app for each build type. The messenger bound beside them
 * compares the runner's state with the last one sent on each tick. RegisterNet introduces the
 * installers and assets to the engine.
 */
#include "client/Session/SimApp.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/MatchSystem.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SceneComponentInstaller.h"
#include "client/Session/SimBehaviours.h"
#include "client/Session/SimSessionManager.h"
#include "client/Session/SimSessionManagerTestCommands.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimRunner.h"

namespace tandemere::client {

class KestryBridgeSystem;
class SimSessionManager;

/// Tells the host whenever the simulation starts, stalls, goes on or ends.
class SimulationStateMessenger final : public ITicking {
 public:
  static void Describe(Dependencies<SimulationStateMessenger>& needs);
  void Tick() override;

 private:
  KestryBridgeSystem* bridge_ = nullptr;
  SimSessionManager* session_ = nullptr;
  SimulationState last_simulation_state_ = SimulationState::Idle;
};

namespace {

// The previous state comes in so that a shutdown can repeat it. A stalled session that shuts down
// and then loses its runner yields Stalling, Stalling, Idle, and the host gets no Running in
// between.
SimulationState CurrentState(SimulationState previous) {
  const runner::SimRunner* runner = runner::SimRunner::Default();
  if (!runner) return SimulationState::Idle;
  // While its map unloads, a session that ended in a stall would otherwise seem to have recovered.
  if (runner->Session().State() == lockstep::SessionState::ShutDown) return previous;
  return runner->Session().IsStalling() ? SimulationState::Stalling : SimulationState::Running;
}

}  // namespace

void SimulationStateMessenger::Describe(Dependencies<SimulationStateMessenger>& needs) {
  needs.Injected(&SimulationStateMessenger::bridge_);
  needs.Injected(&SimulationStateMessenger::session_);
}

void SimulationStateMessenger::Tick() {
  const SimulationState state = CurrentState(last_simulation_state_);
  if (state == last_simulation_state_) return;
  bridge_->SendRequestToNative(FBSimulationStateChangedEvent{FBID(session_->CurrentSpaceInstanceID()), state});
  // Stored only after the send, so if sending throws, the next tick still sees a change to report.
  last_simulation_state_ = state;
}

// The build type isn't read here. It stays absent until GetCurrentAppByBuildType fills it in.
void SimApp::Describe(Fields<SimApp>& fields) {
  fields.Required("appId", &SimApp::AppID);
  fields.Authored("requiresCustomAuth", &SimApp::RequiresCustomAuth);
}

void SimAppContainer::Describe(Fields<SimAppContainer>& fields) {
  fields.Required("currentPreDevApp", &SimAppContainer::current_pre_dev_app_);
  fields.Required("currentDevApp", &SimAppContainer::current_dev_app_);
  fields.Required("currentStagingApp", &SimAppContainer::current_staging_app_);
  fields.Required("currentBetaApp", &SimAppContainer::current_beta_app_);
  fields.Required("currentProdApp", &SimAppContainer::current_prod_app_);
}

// Writes the build type into the stored entry and returns a reference to that entry, so a caller
// that outlives this asset needs a copy.
const SimApp& SimAppContainer::GetCurrentAppByBuildType(BuildType build_type) {
  SimApp& app = AppOf(build_type);
  app.BuildType = build_type;
  return app;
}

SimApp& SimAppContainer::AppOf(BuildType build_type) {
  // Without a default case, a compiler that checks enum switches can point out a build type added
  // without an app. The throw below is left for values outside the enumerators.
  switch (build_type) {
    case BuildType::Dev: return current_dev_app_;
    case BuildType::PreDev: return current_pre_dev_app_;
    case BuildType::Staging: return current_staging_app_;
    case BuildType::Beta: return current_beta_app_;
    case BuildType::Prod: return current_prod_app_;
  }
  throw OutOfRangeError(
      Format("{0}::{1}: unsupported environment {2}.", "SimAppContainer", "GetCurrentAppByBuildType", build_type));
}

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
    // The client is built from a realtime::Network that this installer doesn't bind, so the
    // container has to get one elsewhere.
    container.Bind<realtime::RealtimeClient>().FromFactory(
        [](Container& from) { return std::make_shared<realtime::RealtimeClient>(from.Resolve<realtime::Network>()); });
    container.Bind<ServerSettings>().FromInstance(server_settings_);
    container.Bind<SimAppContainer>().FromInstance(sim_app_container_);
    container.Bind<SimulationStateMessenger>().WithInterfaces().Eager();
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
      // Each pointer shares ownership of the whole set while pointing at one map inside it, so a
      // bound map keeps its set alive. The elements must not move afterwards, or these addresses
      // would dangle. A set of three maps gives three bindings of the same type.
      container.Bind<MapDefinition>().Cached().FromInstance(std::shared_ptr<MapDefinition>(map_set_, &map));
    }
  }

  std::shared_ptr<MapSet> map_set_;
};

// The base template does all the work. These named types exist so that RegisterNet can register
// one installer for each component type.
class EntityViewUpdaterInstaller final : public SceneComponentInstaller<runner::EntityViewUpdater> {};
class MapDataInstaller final : public SceneComponentInstaller<runner::MapData> {};

}  // namespace

void RegisterNet(Engine& engine) {
  engine.Register<NetInstaller, ServerSettings, SimAppContainer>();
  engine.Register<MatchSystemData, MatchSystemInstaller, BlackboardObserver>();
  engine.Register<MapSet, MapSetInstaller, MapEntryPoint, MapGrid, MapDataInstaller>();
  engine.Register<EntityViewUpdaterInstaller>();
}

}  // namespace tandemere::client
