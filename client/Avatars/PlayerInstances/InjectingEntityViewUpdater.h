#pragma once

#include "client/Prelude.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::client {

class PlayerInstancePool;

/// The view updater of the maps with one character for each player, whose views come from a pool.
class InjectingEntityViewUpdater final : public runner::EntityViewUpdater {
 public:
  static void Describe(Fields<InjectingEntityViewUpdater>& fields) {
    fields.Inherit<runner::EntityViewUpdater>();
    fields.Injected(&InjectingEntityViewUpdater::player_pool_);
  }

 private:
  runner::EntityView& CreateEntityViewInstance(const TemplateRef& source, std::optional<Vec3> position,
                                               std::optional<Quat> rotation) override;
  void DestroyEntityViewInstance(runner::EntityView& view) override;

  PlayerInstancePool* player_pool_ = nullptr;
};

}  // namespace tandemere::client
