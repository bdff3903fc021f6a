/*
 * Tells the dependency container which bridge services exist, in three groups that can be
 * installed separately. The static Install functions do the binding and can be called without an
 * installer object; the virtual overrides forward to them.
 */
#include "client/KestryBridge/BridgeInstallers.h"

#include "client/KestryBridge/AnalyticsSystem.h"
#include "client/KestryBridge/ConfigRequestHandlers.h"
#include "client/KestryBridge/ExperimentManager.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/KestryBridge/PhotosHelper.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void KestryBridgeInstaller::Install(di::Container& container) {
  // WithInterfaces also binds the handlers below as IInitializable and IDisposable, the interfaces
  // through which they subscribe to the bridge and let go again.
  container.Bind<KestryBridgeSystem>().WithInterfaces().Eager();
  container.Bind<EngineConfigRequestHandler>().WithInterfaces().Eager();
  container.Bind<SimAppConfigRequestHandler>().WithInterfaces().Eager();
}

void NativeInstaller::Install(di::Container& container) {
  container.Bind<NativeImageGallery>().Eager();
  container.Bind<PermissionsManager>().Eager();
  container.Bind<PhotosHelper>().Eager();
  container.Bind<ShareHelper>().Eager();
  container.Bind<ExperimentManager>().Eager();
}

void AnalyticsSystemInstaller::Install(di::Container& container) { container.Bind<AnalyticsSystem>().Eager(); }

// Declared again by hand in client/Boot/Features.cpp, so a change of signature has to be made in
// both places.
void RegisterKestryBridge(engine::Engine& engine) {
  engine.Register<KestryBridgeInstaller, NativeInstaller, AnalyticsSystemInstaller>();
}

}  // namespace tandemere::client
