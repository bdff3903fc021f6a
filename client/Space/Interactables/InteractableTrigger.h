#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Collider;
}

namespace tandemere::client {

/// Knows whether the local user's avatar is inside the trigger on its object.
class InteractableTrigger final : public Component {
 public:
  bool LocalUserIsInsideTrigger() const { return local_user_is_inside_trigger_; }

  void Activate();
  void Deactivate();

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleCrossing(const Collider& other, bool entered);

  bool local_user_is_inside_trigger_ = false;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
