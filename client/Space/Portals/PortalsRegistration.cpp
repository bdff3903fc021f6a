/*
 * Registers the portal component type with the engine.
 */
#include "client/Space/Portals/PortalBridge.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterPortals(Engine& engine) { engine.Register<PortalBridge>(); }

}  // namespace tandemere::client
