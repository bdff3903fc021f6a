#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::engine {
class Collider;
}

namespace tandemere::client {

class FeatureFlagsSystem;
class InteractableObjectViewController;
class KestryBridgeSystem;
class LocalUserDataManager;
class SpaceCustomizationRoomController;
class SpaceCustomizationSlot;

/// A colour property of a shader, and the two values between which it pulses.
struct PulseColourProp {
  static void Describe(Fields<PulseColourProp>& fields);

  std::string PropName;
  Color StartColor = kClear;
  Color EndColor = kClear;
};

/// The same for a number.
struct FloatProp {
  static void Describe(Fields<FloatProp>& fields);

  std::string PropName;
  float StartFloat = 0;
  float EndFloat = 0;
};

/// What a highlight pulses, and how fast.
struct InteractableFXConfig final : DataAsset {
  static void Describe(Fields<InteractableFXConfig>& fields);

  /// Its values of the properties are the look without a highlight.
  std::shared_ptr<Material> DefaultMaterial;
  /// The seconds of half a cycle. The rise itself always takes one, so a longer pulse rests at its peak.
  float PulseDuration = 1;
  std::vector<PulseColourProp> ColourProps;
  std::vector<FloatProp> FloatProps;
};

/// A highlight that pulses some shader properties of a model's renderers, and leaves their other overrides, such as
/// their recolouring, alone. It is on while the component is enabled, so author it disabled.
class InteractableFX final : public Component {
 public:
  static void Describe(Fields<InteractableFX>& fields);

  /// Takes the renderers on and below an object. Call it again when they change.
  void Initialize(const SceneObject& target_renderer_parent);
  /// Starts the pulse from its beginning.
  void Enable();
  /// Restores the default look at once.
  void Disable();

 private:
  void OnLate() override;

  void CachePreviousProperties();
  void ApplyPreviousProperties() { Write(previous_color_props_, previous_float_props_, 0); }
  void Write(std::span<const PulseColourProp> colours, std::span<const FloatProp> floats, float factor);

  std::shared_ptr<InteractableFXConfig> fx_config_;
  std::vector<Handle<Renderer>> renderers_;
  /// Kept for its memory.
  PropertyBlock property_block_;
  float timer_ = 0;
  // The default look, as start values.
  std::vector<PulseColourProp> previous_color_props_;
  std::vector<FloatProp> previous_float_props_;
};

/// The part of a prop that tells the host what a tap on it asks for.
class InteractableObject : public Component {
 public:
  static void Describe(Fields<InteractableObject>& fields);

  virtual void SendBridgeMessage() = 0;

 protected:
  KestryBridgeSystem* bridge_ = nullptr;
};

/// Picks its game for a new party.
class InteractableObjectArcade final : public InteractableObject {
 public:
  static void Describe(Fields<InteractableObjectArcade>& fields);

  void SendBridgeMessage() override;

 private:
  std::string game_id_;
};

/// Opens the games tab.
class InteractableObjectConsole final : public InteractableObject {
 public:
  void SendBridgeMessage() override;
};

/// Opens the explore tab.
class InteractableObjectDoor final : public InteractableObject {
 public:
  void SendBridgeMessage() override;
};

/// Starts a photo-booth party. While this component is disabled, the booth is under construction.
class InteractableObjectPhotoBooth final : public InteractableObject {
 public:
  static void Describe(Fields<InteractableObjectPhotoBooth>& fields);

  void SendBridgeMessage() override;

 private:
  void OnEnable() override { ShowFinished(true); }
  void OnDisable() override { ShowFinished(false); }
  void ShowFinished(bool finished);

  Handle<SceneObject> normal_object_;
  Handle<SceneObject> under_construction_object_;
};

/// Opens the avatar editor.
class InteractableObjectWardrobe final : public InteractableObject {
 public:
  void SendBridgeMessage() override;
};

/// Beside a collider, it makes a tap on that collider a tap on a prop.
class InteractableCollider final : public Component {
 public:
  static void Describe(Fields<InteractableCollider>& fields);

  void SendClick() { interactable_object_->SendBridgeMessage(); }

 private:
  Handle<InteractableObject> interactable_object_;
};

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

/// Keeps a map's props, and switches them off while the local user is in a party or edits the room.
class InteractablesSystem final : public Component {
 public:
  static void Describe(Fields<InteractablesSystem>& fields);

  /// Switches the prop on if props are allowed. For a photo booth it first waits for that feature's flag.
  Task<> RegisterInteractable(InteractableObjectViewController& controller);
  void DeregisterInteractable(InteractableObjectViewController& controller);
  bool AreInteractablesAllowed() const { return !local_user_is_in_party_ && !local_user_is_in_edit_space_mode_; }

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void SetInParty(bool in_party);
  void SetInEditSpaceMode(bool editing);
  void SwitchAll();

  LocalUserDataManager* local_user_ = nullptr;
  SpaceCustomizationRoomController* room_ = nullptr;
  FeatureFlagsSystem* feature_flags_ = nullptr;

  bool local_user_is_in_party_ = false;
  bool local_user_is_in_edit_space_mode_ = false;
  /// In the order they registered.
  std::vector<InteractableObjectViewController*> scene_interactables_;
  Subscriptions subscriptions_;
};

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
