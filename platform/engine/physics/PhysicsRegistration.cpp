/*
 * Registers the four concrete collider types with an engine and fetches its `ClientPhysics`.
 */
#include "platform/engine/physics/ClientPhysics.h"

namespace tandemere::engine {

void RegisterPhysics(Engine& engine) {
  engine.Register<BoxCollider, CapsuleCollider, MeshCollider, SphereCollider>();
  engine.Get<ClientPhysics>();
}

}  // namespace tandemere::engine
