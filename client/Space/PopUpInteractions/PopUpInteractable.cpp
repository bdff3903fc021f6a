/*
 * Reads a target's settings and keeps it in the selection system's list at most once, by means of
 * a flag that is tested and changed in one step.
 */
#include "client/Space/PopUpInteractions/PopUpInteractable.h"

#include <utility>

#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"

namespace tandemere::client {

void PopUpInteractable::Describe(Fields<PopUpInteractable>& fields) {
  fields.Authored("autoTriggerOnApproach", &PopUpInteractable::auto_trigger_on_approach_);
  fields.Authored("radius", &PopUpInteractable::radius_);
  fields.Authored("scoringMethod", &PopUpInteractable::scoring_method_);
  fields.Injected(&PopUpInteractable::system_);
}

void PopUpInteractable::Register() {
  if (!std::exchange(registered_, true)) system_->Register(*this);
}

// The system may be gone before the target, so its handle is tested too.
void PopUpInteractable::Deregister() {
  if (std::exchange(registered_, false) && system_) system_->Deregister(*this);
}

}  // namespace tandemere::client
