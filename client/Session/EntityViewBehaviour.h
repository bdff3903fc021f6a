#pragma once

#include "client/Prelude.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::sim {
class Frame;
}

namespace tandemere::client {

/// Base of the scripts that sit on an entity view. A subclass that overrides OnCreate calls this class's first.
class EntityViewBehaviour : public Component {
 public:
  static void Describe(Fields<EntityViewBehaviour>& fields) {
    fields.Authored("entityView", &EntityViewBehaviour::entity_view_);
  }

  runner::EntityView& View() const { return *entity_view_; }
  /// None, and null, while the view shows no entity.
  lockstep::EntityRef Entity() const { return entity_view_ ? entity_view_->Entity() : lockstep::EntityRef::None; }
  lockstep::SimGame* Game() const { return game_; }
  /// These throw while the view shows no entity.
  const sim::Frame& Verified() const;
  const sim::Frame& Predicted() const;

 protected:
  void OnCreate() override;

  /// The game and its frames can be read during both calls; in the second, the entity may be gone from them.
  virtual void OnEntityInstantiated(lockstep::SimGame&) {}
  virtual void OnEntityDestroyed(lockstep::SimGame&) {}

 private:
  void Attach(lockstep::SimGame& game);
  void Detach(lockstep::SimGame& game);

  /// By default the one on its own object.
  Handle<runner::EntityView> entity_view_;
  lockstep::SimGame* game_ = nullptr;
  Subscriptions view_events_;
};

}  // namespace tandemere::client
