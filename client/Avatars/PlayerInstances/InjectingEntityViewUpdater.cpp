/*
 * Routes the views of the player template through the pool and leaves the others to the base
 * class.
 */
#include "client/Avatars/PlayerInstances/InjectingEntityViewUpdater.h"

#include "client/Avatars/PlayerInstances/PlayerInstance.h"

namespace tandemere::client {

runner::EntityView& InjectingEntityViewUpdater::CreateEntityViewInstance(const TemplateRef& source,
                                                                         std::optional<Vec3> position,
                                                                         std::optional<Quat> rotation) {
  if (source != player_pool_->Source()) return EntityViewUpdater::CreateEntityViewInstance(source, position, rotation);
  // A missing position or rotation becomes the origin or no rotation, as the pool is given both.
  return player_pool_->Spawn(position.value_or(kZero), rotation.value_or(kIdentity))
      .Object()
      .Require<runner::EntityView>();
}

void InjectingEntityViewUpdater::DestroyEntityViewInstance(runner::EntityView& view) {
  // No template is passed here, so the `PlayerInstance` component tells which views belong to the
  // pool.
  if (auto* player = view.Object().Get<PlayerInstance>()) return player_pool_->Despawn(*player);
  EntityViewUpdater::DestroyEntityViewInstance(view);
}

}  // namespace tandemere::client
