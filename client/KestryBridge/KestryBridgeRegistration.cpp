#include "client/KestryBridge/BridgeInstallers.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterKestryBridge(engine::Engine& engine) {
  engine.Register<KestryBridgeInstaller, NativeInstaller, AnalyticsSystemInstaller>();
}

}  // namespace tandemere::client
