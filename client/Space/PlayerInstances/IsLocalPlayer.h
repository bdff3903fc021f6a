#pragma once

#include "client/Space/PlayerInstances/PlayerInstance.h"

namespace tandemere::client {

/// Whether an object, such as that of a collider that was hit, refers to the local user's player instance.
inline bool IsLocalPlayer(const SceneObject& object) {
  const auto* player = object.Get<PlayerInstanceReference>();
  return player && player->Reference() && player->Reference()->IsLocal();
}

}  // namespace tandemere::client
