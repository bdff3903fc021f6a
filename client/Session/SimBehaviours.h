#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::sim {
class Frame;
}

// The bases of the components that follow the running game: on an entity's view, frame by frame, or by the values of
// a blackboard.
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

/// Base of the components that follow one game, the first that they hear of, with one call for each new frame. A
/// subclass that overrides OnCreate or OnDestroy calls this class's too.
class GameUpdateObserver : public Component {
 public:
  static void Describe(Fields<GameUpdateObserver>& fields);

  /// Otherwise it follows the predicted frame.
  bool UseVerifiedFrame = true;

 protected:
  void OnCreate() override;
  void OnDestroy() override { StopObserving(); }

  virtual void Register();
  virtual void Unregister() { update_view_.Reset(); }
  /// One engine frame after the game has started.
  virtual void OnStarted() = 0;
  virtual void OnUpdate() = 0;

  /// Null before the game's start and after its end.
  lockstep::SimGame* Game() const { return game_; }
  /// These throw while there is no game.
  const sim::Frame& CurrentGameFrame() const;
  int CurrentGameFrameNumber() const;

 private:
  void OnGameStarted(lockstep::SimGame* game);
  Task<> StartNextFrame();
  void OnObservedGameUpdated();
  void StopObserving();

  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  lockstep::SimGame* game_ = nullptr;
  int current_frame_number_ = 0;
  Subscriptions game_callbacks_;
  Subscription update_view_;
  TaskScope starting_;
};

/// Watches keys of an entity's blackboard. A key's handlers get its first value, and then each change.
class BlackboardObserver final : public GameUpdateObserver {
 public:
  using BlackboardValueChanged = std::function<void(const lockstep::BlackboardValue&)>;

  static void Describe(Fields<BlackboardObserver>& fields);

  /// Only the keys that the content lists are watched.
  Subscription Subscribe(const std::string& key, BlackboardValueChanged handler);

 private:
  /// The method gets the value as a number, or 0 when it is of a type that has none.
  struct Callback {
    static void Describe(Fields<Callback>& fields);

    std::string Key;
    AuthoredCalls Method;
  };

  void OnStarted() override;
  void OnUpdate() override;
  lockstep::EntityRef FindEntity() const;

  /// The view of the map's entity to observe, when the observer isn't on a view itself.
  Handle<runner::EntityView> entity_prototype_;
  std::vector<Callback> callbacks_;
  lockstep::EntityRef entity_;
  /// The values last seen.
  std::map<std::string, lockstep::BlackboardValue> blackboard_;
  std::map<std::string, Signal<const lockstep::BlackboardValue&>> observers_;
};

}  // namespace tandemere::client
