#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/session/Session.h"

namespace tandemere::runner {

/// The frames that a view shows its entity from.
enum class EntityViewBindMode : uint8_t {
  /// The newest guess, smoothed over rollbacks.
  Predicted,
  /// What every device agrees on, a few ticks behind.
  Verified,
};
TD_ENUM_NAMES(EntityViewBindMode, Predicted, Verified)

/// Ties its object to one entity, and moves it where the frames of its bind mode put that entity. It sits on the top
/// object of a view's template, or on an object of a map scene that stands for one of the map's own entities.
class EntityView final : public engine::Component {
 public:
  static void Describe(engine::Fields<EntityView>& fields);

  /// None, and null, while it shows no entity.
  lockstep::EntityRef Entity() const { return entity_; }
  lockstep::SimGame* Game() const { return game_; }
  EntityViewBindMode BindMode() const { return bind_mode_; }

  /// Raised once the object is active and placed, and its entity exists in the verified frame.
  core::Signal<lockstep::SimGame&> Instantiated;
  /// Raised while Entity() still names the entity, which may already be gone from the frames.
  core::Signal<lockstep::SimGame&> Destroyed;

 private:
  friend class EntityViewUpdater;

  void Bind(lockstep::SimGame& game, lockstep::EntityRef entity);
  void Unbind();
  /// `corrected` says that ticks have been simulated again since the last call.
  void Place(bool corrected);
  void AbsorbCorrection(engine::Vec3 from, engine::Vec3 to, int tick, bool corrected);

  /// For a view in a map scene: the path of its entity's prototype in the map, such as "Maps/Plaza#Portal".
  std::string map_entity_;
  EntityViewBindMode bind_mode_ = EntityViewBindMode::Predicted;
  /// A longer move is shown as a jump.
  float teleport_distance_ = 3;
  /// How fast, per second, the view catches up after a misprediction.
  float correction_rate_ = 12;

  lockstep::SimGame* game_ = nullptr;
  lockstep::EntityRef entity_;
  int last_tick_ = 0;
  engine::Vec3 last_position_{0};
  /// What is still added to the true position to hide corrections.
  engine::Vec3 correction_{0};
};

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
