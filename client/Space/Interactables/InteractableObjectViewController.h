#pragma once

#include <vector>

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

namespace tandemere::engine {
class Collider;
}

namespace tandemere::client {

class InteractableFX;
class InteractableObject;
class InteractablesSystem;
class SpaceCustomizationSlot;

/// Runs one prop. While it is switched on it can be tapped and shows a pointer, which gives way to a label and a pulse
/// for as long as the local user stands near.
class InteractableObjectViewController final : public Component {
 public:
  static void Describe(Fields<InteractableObjectViewController>& fields);

  client::InteractableObject& InteractableObject() const;

  void ActivateInteractable(bool animated);
  void DeactivateInteractable(bool animated);

  /// Without its feature a prop stays switched off, whatever else happens.
  bool FeatureEnabled() const { return feature_enabled_; }
  void EnableFeature();
  void DisableFeature();

 private:
  void OnStart() override { Start(Join()); }
  void OnPhysicsStep() override;
  void OnDestroy() override;

  Task<> Join();
  void InitialSetup(bool animated);
  void InitializeVisuals();
  void SetColliders(bool enabled);
  void ShowPointer(bool animated) const { Show(*pointer_, animated); }
  void HidePointer(bool animated) const { Hide(*pointer_, animated); }
  void ShowText(bool animated) const { Show(*text_, animated); }
  void HideText(bool animated) const { Hide(*text_, animated); }
  void Show(SceneObject& marker, bool animated) const;
  void Hide(SceneObject& marker, bool animated) const;

  Handle<InteractableTrigger> trigger_;
  Handle<InteractableFX> fx_;
  Handle<SceneObject> pointer_;
  Handle<SceneObject> text_;
  /// In seconds.
  float animation_duration_ = 0.2f;
  std::vector<Handle<Collider>> colliders_;
  Handle<client::InteractableObject> interactable_object_;
  /// What pulses. A prop that is a piece of the room's furniture names its slot instead.
  Handle<SceneObject> target_renderer_parent_;
  Handle<SpaceCustomizationSlot> target_slot_;

  Handle<InteractablesSystem> system_;

  /// Whether it shows its label.
  bool is_activated_ = false;
  bool feature_enabled_ = true;
  Subscription model_updated_;
};

}  // namespace tandemere::client
