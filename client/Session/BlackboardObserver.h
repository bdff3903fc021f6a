#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/Session/GameUpdateObserver.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::runner {
class EntityView;
}

namespace tandemere::client {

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
