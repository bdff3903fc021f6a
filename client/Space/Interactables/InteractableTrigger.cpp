/*
 * Keeps one flag that follows the local player in and out of the collider on this object;
 * crossings by anything else leave it as it was, and other code polls it.
 */
#include "client/Space/Interactables/InteractableTrigger.h"

#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "platform/engine/physics/Collider.h"

namespace tandemere::client {

void InteractableTrigger::Activate() { Object().Require<Collider>().SetEnabled(true); }

void InteractableTrigger::Deactivate() {
  Object().Require<Collider>().SetEnabled(false);
  // Cleared by hand, so the flag does not depend on an exit event from a collider just disabled.
  local_user_is_inside_trigger_ = false;
}

void InteractableTrigger::OnCreate() {
  auto& volume = Object().Require<Collider>();
  subscriptions_ += volume.TriggerEntered.Subscribe([this](Collider& other) { HandleCrossing(other, true); });
  subscriptions_ += volume.TriggerExited.Subscribe([this](Collider& other) { HandleCrossing(other, false); });
}

void InteractableTrigger::HandleCrossing(const Collider& other, bool entered) {
  if (IsLocalPlayer(other.Object())) local_user_is_inside_trigger_ = entered;
}

}  // namespace tandemere::client
