/*
 * Works the curtain through its animator. Setting the parameter only asks for a change, while the
 * state "Shown" tells that the curtain has arrived, so WhileCovered waits for that state before it
 * starts the change.
 */
#include "client/Shell/SceneManagement/TransitionCanvasController.h"

#include "platform/core/ScopeExit.h"
#include "platform/engine/animation/Animator.h"

namespace tandemere::client {
namespace {

const ParameterId kVisible("Visible");

}  // namespace

void TransitionCanvasController::Describe(Fields<TransitionCanvasController>& fields) {
  fields.Required("transitionAnimator", &TransitionCanvasController::transition_animator_);
}

void TransitionCanvasController::ShowTransition() { transition_animator_->SetBool(kVisible, true); }

void TransitionCanvasController::HideTransition() { transition_animator_->SetBool(kVisible, false); }

bool TransitionCanvasController::IsTransitionVisible() const { return transition_animator_->IsInState("Shown"); }

Task<> TransitionCanvasController::WhileCovered(std::function<Task<>()> change) {
  ++covered_changes_;
  ShowTransition();
  // With two overlapping calls the count runs 1, 2, 1, 0, and the step to 0 hides the curtain.
  const ScopeExit uncover([self = Handle<TransitionCanvasController>(this)] {
    if (self && --self->covered_changes_ == 0 && self->transition_animator_) self->HideTransition();
  });
  co_await WaitUntil([this] { return IsTransitionVisible(); });
  co_await change();
}

}  // namespace tandemere::client
