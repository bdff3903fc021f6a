#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/lockstep/assets/AssetRef.h"
#include "platform/runner/EntityView.h"

namespace tandemere::runner {

class SimCallbackDispatcher;
class SimRunner;
class SimRunners;

/// Keeps a map scene's entity views in step with the game that plays in it. A view exists for as long as its entity
/// does in the verified frame, so a wrong guess never makes one appear or vanish.
class EntityViewUpdater : public engine::Component {
 public:
  static void Describe(engine::Fields<EntityViewUpdater>& fields);

  /// Null when the entity has no view.
  EntityView* GetView(lockstep::EntityRef entity) const;
  /// Null until the scene has loaded, and once the game has ended.
  lockstep::SimGame* ObservedGame() const { return game_; }

 protected:
  void OnCreate() override;

  /// Makes an active view; override both to draw views from a pool.
  virtual EntityView& CreateEntityViewInstance(const engine::TemplateRef& source, std::optional<engine::Vec3> position,
                                               std::optional<engine::Quat> rotation);
  virtual void DestroyEntityViewInstance(EntityView& view);

 private:
  struct Entry {
    lockstep::EntityRef Entity;
    /// The view asset that it was made from; none for a view that is part of the scene.
    lockstep::AssetGuid Source;
    /// Empty when it couldn't be made or was destroyed by someone else; it isn't made again.
    core::Handle<EntityView> View;
  };

  void Update(SimRunner& runner);
  void Observe(lockstep::SimGame& game);
  void ReleaseGame();
  void DestroyStaleViews();
  void CreateMissingViews();
  void Attach(Entry& entry, EntityView& view);
  void DestroyEntityView(const Entry& entry);

  SimRunners* runners_ = nullptr;
  SimCallbackDispatcher* callbacks_ = nullptr;
  lockstep::SimGame* game_ = nullptr;
  int64_t resimulated_ticks_ = 0;
  int synced_tick_ = -1;
  /// By entity index.
  std::map<int, Entry> entries_;
  core::Subscriptions subscriptions_;
};

}  // namespace tandemere::runner
