/*
 * Makes props in a room tappable, marks them with a pointer or label, and pulses their model while
 * the local user is near. A system keeps the list of props and switches them all when the user's
 * party or edit state changes. Each prop's controller registers itself on start, then compares its
 * trigger's flag with its own state at each physics step and swaps markers and highlight when they
 * differ. Taps take a separate path, from a collider component to the prop's object, which sends
 * the host a request. A prop whose feature is off ignores being switched on.
 */
#include "client/Space/Interactables/Interactables.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/tween/Tweens.h"
#include "schemas/interactables_generated.h"

namespace tandemere::client {

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::interactables;

TD_MESSAGE_FIELDS(FBInteractableCreatePartyGameSelectedEvent,
                  wire::create_party_game_selected_event::CreatePartyGameSelectedEvent, TD_FIELD(GameId, VT_GAME_ID));

void PulseColourProp::Describe(Fields<PulseColourProp>& fields) {
  fields.Required("PropName", &PulseColourProp::PropName);
  fields.Required("StartColor", &PulseColourProp::StartColor);
  fields.Required("EndColor", &PulseColourProp::EndColor);
}

void FloatProp::Describe(Fields<FloatProp>& fields) {
  fields.Required("PropName", &FloatProp::PropName);
  fields.Required("StartFloat", &FloatProp::StartFloat);
  fields.Required("EndFloat", &FloatProp::EndFloat);
}

void InteractableFXConfig::Describe(Fields<InteractableFXConfig>& fields) {
  fields.Required("defaultMaterial", &InteractableFXConfig::DefaultMaterial);
  fields.Authored("PulseDuration", &InteractableFXConfig::PulseDuration);
  fields.Authored("ColourProps", &InteractableFXConfig::ColourProps);
  fields.Authored("FloatProps", &InteractableFXConfig::FloatProps);
}

void InteractableFX::Describe(Fields<InteractableFX>& fields) {
  fields.Required("fxConfig", &InteractableFX::fx_config_);
}

void InteractableFX::Initialize(const SceneObject& target_renderer_parent) {
  // Inactive children are included, so parts of the model that are hidden now pulse too if they
  // are shown later.
  const std::vector<Renderer*> found = target_renderer_parent.GetAllInChildren<Renderer>(Search::IncludeInactive);
  renderers_.assign(found.begin(), found.end());
}

void InteractableFX::Enable() {
  // The start look is read afresh from the default material each time, before the first frame of
  // the pulse overwrites it on the renderers.
  CachePreviousProperties();
  timer_ = 0;
  SetEnabled(true);
}

void InteractableFX::Disable() {
  SetEnabled(false);
  // Before the first Enable the cached lists are empty, so this changes no property. That lets a
  // controller call Disable during its setup.
  ApplyPreviousProperties();
}

void InteractableFX::OnLate() {
  timer_ += DeltaTime();
  // PingPong runs up to PulseDuration and back, and the clamp caps the blend at 1. With a duration
  // of 2 the factor reaches 1 after one second, stays there until the third, and is back at 0
  // after the fourth.
  Write(fx_config_->ColourProps, fx_config_->FloatProps, Clamp01(PingPong(timer_, fx_config_->PulseDuration)));
}

void InteractableFX::CachePreviousProperties() {
  const Material& plain = Require(fx_config_->DefaultMaterial, "default material");
  // The lists are copied so that the shared config keeps its authored start values. Only the start
  // values are replaced in the copies; their end values go unused, because the restore writes with
  // factor 0.
  previous_color_props_ = fx_config_->ColourProps;
  for (PulseColourProp& prop : previous_color_props_) prop.StartColor = plain.GetColor(prop.PropName);
  previous_float_props_ = fx_config_->FloatProps;
  for (FloatProp& prop : previous_float_props_) prop.StartFloat = plain.GetFloat(prop.PropName);
}

void InteractableFX::Write(std::span<const PulseColourProp> colours, std::span<const FloatProp> floats, float factor) {
  // A rebuilt model can leave handles to renderers that no longer exist. They are dropped here,
  // before the loop dereferences each one.
  std::erase_if(renderers_, [](const Handle<Renderer>& renderer) { return !renderer; });
  for (const Handle<Renderer>& renderer : renderers_) {
    // Starting from the renderer's current block keeps overrides that the pulse does not name.
    // Setting a fresh block would wipe them.
    property_block_ = renderer->GetPropertyBlock();
    for (const PulseColourProp& prop : colours) {
      property_block_.SetColor(prop.PropName, Lerp(prop.StartColor, prop.EndColor, factor));
    }
    for (const FloatProp& prop : floats) {
      property_block_.SetFloat(prop.PropName, Lerp(prop.StartFloat, prop.EndFloat, factor));
    }
    renderer->SetPropertyBlock(property_block_);
  }
}

void InteractableObject::Describe(Fields<InteractableObject>& fields) { fields.Injected(&InteractableObject::bridge_); }

void InteractableObjectArcade::Describe(Fields<InteractableObjectArcade>& fields) {
  // Brings in the base's injected bridge, which SendBridgeMessage dereferences.
  fields.Inherit<InteractableObject>();
  fields.Required("gameID", &InteractableObjectArcade::game_id_);
}

void InteractableObjectArcade::SendBridgeMessage() {
  bridge_->SendRequestToNative(FBInteractableCreatePartyGameSelectedEvent{game_id_});
}

void InteractableObjectConsole::SendBridgeMessage() { bridge_->SendRequestToNative(FBInteractableShowGamesTabEvent{}); }

void InteractableObjectDoor::SendBridgeMessage() { bridge_->SendRequestToNative(FBInteractableShowExploreTabEvent{}); }

void InteractableObjectPhotoBooth::Describe(Fields<InteractableObjectPhotoBooth>& fields) {
  fields.Inherit<InteractableObject>();
  fields.Required("normalObject", &InteractableObjectPhotoBooth::normal_object_);
  fields.Required("underConstructionObject", &InteractableObjectPhotoBooth::under_construction_object_);
}

void InteractableObjectPhotoBooth::SendBridgeMessage() {
  FBRequestStartPartyRequest request;
  request.ActivitySelection = ActivitySelection::PhotoboothSelection;
  // The selection above names which activity is meant, and this fills the matching optional member
  // with default content. Keep the two in step.
  request.PhotoboothActivitySelection.emplace();
  bridge_->SendRequestToNative(request);
}

// Exactly one of the two models is meant to be active. It runs from the component's enable and
// disable hooks, so the controller changes the model just by enabling or disabling this object. An
// empty handle is skipped.
void InteractableObjectPhotoBooth::ShowFinished(bool finished) {
  if (normal_object_) normal_object_->SetActive(finished);
  if (under_construction_object_) under_construction_object_->SetActive(!finished);
}

void InteractableObjectWardrobe::SendBridgeMessage() {
  bridge_->SendRequestToNative(FBInteractableShowTuvletEditorScreenEvent{});
}

void InteractableCollider::Describe(Fields<InteractableCollider>& fields) {
  fields.Required("interactableObject", &InteractableCollider::interactable_object_);
}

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
  // Puts the prop in its switched-off look before registering, since registration may switch it on
  // straight away.
  InitialSetup(true);
  // For a photo booth this waits for the feature flag; the slot is dealt with only afterwards.
  co_await system_->RegisterInteractable(*this);
  if (target_slot_) {
    // The slot's container replaces any authored parent. The prop may already be on by now, so the
    // renderers are gathered here as well as after each later rebuild.
    target_renderer_parent_ = &target_slot_->ModelContainer();
    model_updated_ = target_slot_->OnModelRebuilt.Subscribe(this, &InteractableObjectViewController::InitializeVisuals);
    InitializeVisuals();
  }
  // Covers a prop whose feature is off by the time registration ends: its look, colliders and
  // object are all brought to the disabled state.
  if (!feature_enabled_) DisableFeature();
}

void InteractableObjectViewController::OnDestroy() {
  // The system holds plain pointers to its props, so a prop must leave the list before it goes
  // away. If the system went first, there is no list to leave.
  if (system_) system_->DeregisterInteractable(*this);
  model_updated_.Reset();
}

void InteractableObjectViewController::OnPhysicsStep() {
  // Acts only on a change, so the tweens and the pulse start once per crossing and not at every
  // step.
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
  // For a prop without a slot, this is where its renderers are first collected.
  InitializeVisuals();
  trigger_->Activate();
  SetEnabled(true);
  // It may have been on all along, with the user standing by: edit mode can be hidden without having been shown.
  if (is_activated_) return;
  HideText(animated);
  ShowPointer(animated);
}

void InteractableObjectViewController::DeactivateInteractable(bool animated) {
  SetEnabled(false);
  SetColliders(false);
  // Clears the trigger's flag, while InitialSetup clears is_activated_. With both false, the next
  // physics step after switching on sees no change until the user enters again.
  trigger_->Deactivate();
  InitialSetup(animated);
}

void InteractableObjectViewController::EnableFeature() {
  feature_enabled_ = true;
  // Does not switch the prop on. The caller follows up with ActivateInteractable if props are
  // allowed at that moment.
  interactable_object_->SetEnabled(true);
}

void InteractableObjectViewController::DisableFeature() {
  // Set first, so that from here on ActivateInteractable returns early, even when the system
  // switches all props on.
  feature_enabled_ = false;
  DeactivateInteractable(false);
  // For a photo booth this triggers OnDisable, which swaps in the model under construction.
  interactable_object_->SetEnabled(false);
}

void InteractableObjectViewController::InitialSetup(bool animated) {
  fx_->Disable();
  HideText(animated);
  HidePointer(animated);
  is_activated_ = false;
}

void InteractableObjectViewController::InitializeVisuals() {
  // Without a parent the highlight keeps the renderers it has. Called during a pulse, it passes
  // new renderers to the highlight, which writes to them on its next update.
  if (target_renderer_parent_) fx_->Initialize(*target_renderer_parent_);
}

void InteractableObjectViewController::SetColliders(bool enabled) {
  for (const Handle<Collider>& collider : colliders_) collider->SetEnabled(enabled);
}

void InteractableObjectViewController::Show(SceneObject& marker, bool animated) const {
  // A tween still running, or still waiting out its delay, would otherwise go on after this call
  // and undo it. With the default 0.2 seconds, one marker shrinks from 0 to 0.2 and the other
  // grows from 0.2 to 0.4.
  tween::KillAll(marker);
  if (animated) {
    // The delay lets the other marker shrink away first.
    tween::Scale(marker, Vec3(1), animation_duration_).WithEase(Ease::OutBack).WithDelay(animation_duration_);
  } else {
    marker.SetLocalScale(Vec3(1));
  }
}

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
  local_user_is_inside_trigger_ = false;
}

void InteractableTrigger::OnCreate() {
  auto& volume = Object().Require<Collider>();
  subscriptions_ += volume.TriggerEntered.Subscribe([this](Collider& other) { HandleCrossing(other, true); });
  subscriptions_ += volume.TriggerExited.Subscribe([this](Collider& other) { HandleCrossing(other, false); });
}

void InteractableTrigger::HandleCrossing(const Collider& other, bool entered) {
  // Other avatars cross the same volume, and must not light up the prop for this user.
  if (IsLocalPlayer(other.Object())) local_user_is_inside_trigger_ = entered;
}

void InteractablesSystem::Describe(Fields<InteractablesSystem>& fields) {
  fields.Injected(&InteractablesSystem::local_user_);
  fields.Injected(&InteractablesSystem::room_);
  fields.Injected(&InteractablesSystem::feature_flags_);
}

void InteractablesSystem::OnEnable() {
  subscriptions_ += local_user_->OnLocalUserJoinedParty.Subscribe([this](const std::string&) { SetInParty(true); });
  subscriptions_ += local_user_->OnLocalUserLeftParty.Subscribe([this](const std::string&) { SetInParty(false); });
  subscriptions_ += room_->OnShowEditSpaceMode.Subscribe([this] { SetInEditSpaceMode(true); });
  subscriptions_ += room_->OnHideEditSpaceMode.Subscribe([this] { SetInEditSpaceMode(false); });
}

Task<> InteractablesSystem::RegisterInteractable(InteractableObjectViewController& controller) {
  // Listed before the wait below, so a party or edit change in the meantime reaches this prop too.
  scene_interactables_.push_back(&controller);
  if (dynamic_cast<InteractableObjectPhotoBooth*>(&controller.InteractableObject())) {
    const bool on = co_await feature_flags_->IsOn(FeatureFlag::Name::Photobooth);
    on ? controller.EnableFeature() : controller.DisableFeature();
  }
  // Asked after the wait, so the answer reflects the user's state now and not when the prop
  // registered.
  if (AreInteractablesAllowed()) controller.ActivateInteractable(true);
}

void InteractablesSystem::DeregisterInteractable(InteractableObjectViewController& controller) {
  std::erase(scene_interactables_, &controller);
}

void InteractablesSystem::SetInParty(bool in_party) {
  local_user_is_in_party_ = in_party;
  SwitchAll();
}

void InteractablesSystem::SetInEditSpaceMode(bool editing) {
  local_user_is_in_edit_space_mode_ = editing;
  SwitchAll();
}

void InteractablesSystem::SwitchAll() {
  // Both conditions count together: a user who leaves a party while still editing gets false here,
  // and the props stay off. Switching a prop to the state it already has is therefore normal.
  const bool allowed = AreInteractablesAllowed();
  for (InteractableObjectViewController* prop : scene_interactables_) {
    allowed ? prop->ActivateInteractable(true) : prop->DeactivateInteractable(true);
  }
}

namespace {

class InteractablesSystemInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<InteractablesSystem>().Eager(); }
};

}  // namespace

void RegisterInteractables(Engine& engine) {
  engine.Register<InteractablesSystemInstaller, InteractableFX, InteractableFXConfig>();
  engine.Register<InteractableObjectViewController, InteractableTrigger, InteractableCollider>();
  engine.Register<InteractableObjectArcade, InteractableObjectConsole, InteractableObjectDoor,
                  InteractableObjectPhotoBooth, InteractableObjectWardrobe>();
}

}  // namespace tandemere::client
