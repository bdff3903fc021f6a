#include "client/KestryBridge/Runtime/BridgeInstallers.h"

#include "client/KestryBridge/Runtime/AnalyticsSystem.h"
#include "client/KestryBridge/Runtime/ConfigRequestHandlers.h"
#include "client/KestryBridge/Runtime/ExperimentManager.h"
#include "client/KestryBridge/Runtime/KestryBridgeSystem.h"
#include "client/KestryBridge/Runtime/NativeImageGallery.h"
#include "client/KestryBridge/Runtime/PermissionsManager.h"
#include "client/KestryBridge/Runtime/PhotosHelper.h"
#include "client/KestryBridge/Runtime/ShareHelper.h"

namespace tandemere::client {

void KestryBridgeInstaller::Install(di::Container& container) {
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

}  // namespace tandemere::client
