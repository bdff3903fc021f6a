#pragma once

#include "client/Session/SimBehaviours.h"

namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::client {

class TuvletInstance;

/// On a character's view: copies "State" and "Speed" from the character's blackboard in the predicted frame into the
/// animator of the avatar below it, once in every rendered frame.
class TuvletAnimator final : public EntityViewBehaviour {
 public:
  static void Describe(Fields<TuvletAnimator>& fields);

  /// As last copied: a `sim::CharacterMovementState`, and units a second.
  int State = 0;
  float Speed = 0;

 private:
  void OnEntityInstantiated(lockstep::SimGame& game) override;
  void OnEntityDestroyed(lockstep::SimGame& game) override;

  Task<> FollowFromNextFrame(lockstep::SimGame& game);
  void UpdateView(lockstep::SimGame& game);

  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  Handle<TuvletInstance> instance_;
  bool is_absent_ = false;
  Subscription view_updates_;
  TaskScope pending_;
};

}  // namespace tandemere::client
