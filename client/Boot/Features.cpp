// The component registry: the one place that knows every feature. A feature registers its components, assets and
// services in its own Register<Name> function, and gets one line here.

namespace tandemere::engine {
// Runs the registration of the client's features against one engine, from a single function. The
// registration functions are declared here by hand instead of through feature headers, so this
// code depends on none of the features' types. A forward-declared Engine is enough because it is
// only passed on by reference.
class Engine;
}

namespace tandemere::client {

// Each declaration must match its definition in namespace, name and parameter. One without a
// matching definition still compiles and fails only at link time, because it is called below.
void RegisterActions(engine::Engine& engine);
void RegisterAudioManager(engine::Engine& engine);
void RegisterCameras(engine::Engine& engine);
void RegisterPhotoStudio(engine::Engine& engine);
void RegisterSnapshot(engine::Engine& engine);
void RegisterSyncers(engine::Engine& engine);
void RegisterSimPresentation(engine::Engine& engine);
void RegisterTDModels(engine::Engine& engine);
void RegisterTuvletBuilder(engine::Engine& engine);
void RegisterTuvlets(engine::Engine& engine);
void RegisterVFXManager(engine::Engine& engine);
void RegisterPresentationLayer(engine::Engine& engine);
// Defined in client/KestryBridge/BridgeInstallers.cpp, where it registers three installers: the
// bridge, the native facades and analytics.
void RegisterKestryBridge(engine::Engine& engine);
void RegisterBackpack(engine::Engine& engine);
void RegisterFishing(engine::Engine& engine);
void RegisterHexagonJump(engine::Engine& engine);
void RegisterPlayerInput(engine::Engine& engine);
void RegisterTag(engine::Engine& engine);
void RegisterCmdLine(engine::Engine& engine);
void RegisterCrash(engine::Engine& engine);
void RegisterDebug(engine::Engine& engine);
void RegisterFeatureFlags(engine::Engine& engine);
void RegisterLoadingScreen(engine::Engine& engine);
void RegisterLogging(engine::Engine& engine);
void RegisterMemory(engine::Engine& engine);
void RegisterNet(engine::Engine& engine);
void RegisterBoot(engine::Engine& engine);
void RegisterSceneManagement(engine::Engine& engine);
void RegisterClientSystem(engine::Engine& engine);
void RegisterUtility(engine::Engine& engine);
void RegisterBreakoutParty(engine::Engine& engine);
void RegisterClubCache(engine::Engine& engine);
void RegisterInteractables(engine::Engine& engine);
void RegisterLocalUserDataManager(engine::Engine& engine);
void RegisterLocalUserSpawning(engine::Engine& engine);
void RegisterAmbience(engine::Engine& engine);
void RegisterOnboarding(engine::Engine& engine);
void RegisterPartyCache(engine::Engine& engine);
void RegisterPlayerDataSync(engine::Engine& engine);
void RegisterPlayerInstances(engine::Engine& engine);
void RegisterPointOfInterest(engine::Engine& engine);
void RegisterPopUpInteractions(engine::Engine& engine);
void RegisterPortals(engine::Engine& engine);
void RegisterSpaceCustomization(engine::Engine& engine);
void RegisterUserCache(engine::Engine& engine);

// Each function declared above is called once, in the order of the declarations. One that is
// declared but not called here gives no compile error; its feature is simply not registered by
// this function. The calls run one after another on the same engine, so an exception from one
// leaves the later ones undone. A new feature therefore needs a declaration above as well as its
// call here.
void RegisterFeatures(engine::Engine& engine) {
  RegisterActions(engine);
  RegisterAudioManager(engine);
  RegisterCameras(engine);
  RegisterPhotoStudio(engine);
  RegisterSnapshot(engine);
  RegisterSyncers(engine);
  RegisterSimPresentation(engine);
  RegisterTDModels(engine);
  RegisterTuvletBuilder(engine);
  RegisterTuvlets(engine);
  RegisterVFXManager(engine);
  RegisterPresentationLayer(engine);
  RegisterKestryBridge(engine);
  RegisterBackpack(engine);
  RegisterFishing(engine);
  RegisterHexagonJump(engine);
  RegisterPlayerInput(engine);
  RegisterTag(engine);
  RegisterCmdLine(engine);
  RegisterCrash(engine);
  RegisterDebug(engine);
  RegisterFeatureFlags(engine);
  RegisterLoadingScreen(engine);
  RegisterLogging(engine);
  RegisterMemory(engine);
  RegisterNet(engine);
  RegisterBoot(engine);
  RegisterSceneManagement(engine);
  RegisterClientSystem(engine);
  RegisterUtility(engine);
  RegisterBreakoutParty(engine);
  RegisterClubCache(engine);
  RegisterInteractables(engine);
  RegisterLocalUserDataManager(engine);
  RegisterLocalUserSpawning(engine);
  RegisterAmbience(engine);
  RegisterOnboarding(engine);
  RegisterPartyCache(engine);
  RegisterPlayerDataSync(engine);
  RegisterPlayerInstances(engine);
  RegisterPointOfInterest(engine);
  RegisterPopUpInteractions(engine);
  RegisterPortals(engine);
  RegisterSpaceCustomization(engine);
  RegisterUserCache(engine);
}

}  // namespace tandemere::client
