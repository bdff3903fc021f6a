/*
 * Runs the markers, highlight and tap colliders of one prop. While the prop is active, a pointer
 * shows from afar, and the text and the highlight replace it once the local user steps into the
 * trigger. InteractableTrigger keeps a flag from its collider's events, and OnPhysicsStep compares
 * that flag with is_activated_. Two switches decide whether the prop works at all: the feature
 * flag, and activation, which has no effect while the feature is off.
 */
#include "client/Space/Interactables/InteractableObjectViewController.h"

#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Space/Interactables/InteractableFX.h"
#include "client/Space/Interactables/InteractableObject.h"
#include "client/Space/Interactables/InteractablesSystem.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/tween/Tweens.h"

namespace tandemere::client {

void InteractableObjectViewController::Describe(Fields<InteractableObjectViewController>& fields) {
  using Self = InteractableObjectViewController;
  fields.Required("interactableTrigger", &Self::trigger_);
  fields.Required("interactableFX", &Self::fx_);
  fields.Required("pointerAnimation", &Self::pointer_);
  fields.Required("textAnimation", &Self::text_);
  fields.Authored("animationDuration", &Self::animation_duration_);
  fields.Required("interactableColliders", &Self::colliders_);
  fields.Required("interactableObject", &Self::interactable_object_);
  fields.Authored("targetRendererParent", &Self::target_renderer_parent_);
  fields.Authored("targetSlot", &Self::target_slot_);
  fields.Injected(&Self::system_);
}

InteractableObject& InteractableObjectViewController::InteractableObject() const { return *interactable_object_; }

Task<> InteractableObjectViewController::Join() {
  // Everything starts hidden, before the wait for registration.
  InitialSetup(true);
  co_await system_->RegisterInteractable(*this);
  if (target_slot_) {
    // The slot's container replaces an authored renderer parent. Its model can be rebuilt, which
    // changes the renderers, so they are gathered again after each rebuild.
    target_renderer_parent_ = &target_slot_->ModelContainer();
    model_updated_ = target_slot_->OnModelRebuilt.Subscribe(this, &InteractableObjectViewController::InitializeVisuals);
    InitializeVisuals();
  }
  // The feature may have been switched off before or during the wait, so the whole shutdown is
  // applied here, at the end of the setup.
  if (!feature_enabled_) DisableFeature();
}

void InteractableObjectViewController::OnDestroy() {
  // system_ can still be null here, so it is checked.
  if (system_) system_->DeregisterInteractable(*this);
  model_updated_.Reset();
}

void InteractableObjectViewController::OnPhysicsStep() {
  // Acts only when the two flags differ, so standing still costs nothing, and an entry and exit
  // between two steps cancel out.
  if (trigger_->LocalUserIsInsideTrigger() == is_activated_) return;
  is_activated_ = !is_activated_;
  if (is_activated_) {
    fx_->Enable();
    HidePointer(true);
    ShowText(true);
  } else {
    fx_->Disable();
    HideText(true);
    ShowPointer(true);
  }
}

void InteractableObjectViewController::ActivateInteractable(bool animated) {
  if (!feature_enabled_) return;
  SetColliders(true);
  // Also the first gathering of renderers for a prop without a slot, since Join does it only for
  // slots.
  InitializeVisuals();
  trigger_->Activate();
  SetEnabled(true);
  // It may have been on all along, with the user standing by: edit mode can be hidden without having been shown.
  if (is_activated_) return;
  HideText(animated);
  ShowPointer(animated);
}

void InteractableObjectViewController::DeactivateInteractable(bool animated) {
  // Stops the physics steps first, so that none reacts to the trigger while it is being reset.
  SetEnabled(false);
  SetColliders(false);
  trigger_->Deactivate();
  InitialSetup(animated);
}

// Only permits activation again and switches the prop on. The colliders and the pointer stay off
// until ActivateInteractable is called.
void InteractableObjectViewController::EnableFeature() {
  feature_enabled_ = true;
  interactable_object_->SetEnabled(true);
}

void InteractableObjectViewController::DisableFeature() {
  // Cleared first, so that a call to ActivateInteractable from here on does nothing.
  feature_enabled_ = false;
  DeactivateInteractable(false);
  interactable_object_->SetEnabled(false);
}

void InteractableObjectViewController::InitialSetup(bool animated) {
  fx_->Disable();
  HideText(animated);
  HidePointer(animated);
  // With this cleared, a user who is inside at the next step counts as a new arrival.
  is_activated_ = false;
}

void InteractableObjectViewController::InitializeVisuals() {
  if (target_renderer_parent_) fx_->Initialize(*target_renderer_parent_);
}

void InteractableObjectViewController::SetColliders(bool enabled) {
  for (const Handle<Collider>& collider : colliders_) collider->SetEnabled(enabled);
}

void InteractableObjectViewController::Show(SceneObject& marker, bool animated) const {
  // A running hide would otherwise keep shrinking the marker against this change. With a duration
  // of 0.3 s, the marker waits 0.3 s and is full size at 0.6 s.
  tween::KillAll(marker);
  if (animated) {
    // The delay lets the other marker shrink away first.
    tween::Scale(marker, Vec3(1), animation_duration_).WithEase(Ease::OutBack).WithDelay(animation_duration_);
  } else {
    marker.SetLocalScale(Vec3(1));
  }
}

// Shrinks the marker to nothing but leaves its object active, so Show only has to scale it up
// again.
void InteractableObjectViewController::Hide(SceneObject& marker, bool animated) const {
  tween::KillAll(marker);
  if (animated) {
    tween::Scale(marker, kZero, animation_duration_).WithEase(Ease::InBack);
  } else {
    marker.SetLocalScale(kZero);
  }
}

void InteractableTrigger::Activate() { Object().Require<Collider>().SetEnabled(true); }

void InteractableTrigger::Deactivate() {
  Object().Require<Collider>().SetEnabled(false);
  // Cleared by hand, so the flag does not depend on an exit event from a collider that has just
  // been switched off.
  local_user_is_inside_trigger_ = false;
}

void InteractableTrigger::OnCreate() {
  auto& volume = Object().Require<Collider>();
  subscriptions_ += volume.TriggerEntered.Subscribe([this](Collider& other) { HandleCrossing(other, true); });
  subscriptions_ += volume.TriggerExited.Subscribe([this](Collider& other) { HandleCrossing(other, false); });
}

void InteractableTrigger::HandleCrossing(const Collider& other, bool entered) {
  // Other players and objects cross the volume too, and must not light up the prop for this user.
  if (IsLocalPlayer(other.Object())) local_user_is_inside_trigger_ = entered;
}

}  // namespace tandemere::client
