/*
 * Decides when the room's props may be used. Two flags, set by events from the local user's data
 * and the room controller, must both be false for props to be allowed. Each event updates its flag
 * and then switches every registered prop, while a prop that registers later is checked against
 * the same flags. Props are held as plain pointers, so each must deregister before it is
 * destroyed.
 */
#include "client/Space/Interactables/InteractablesSystem.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"
#include "client/Space/Interactables/InteractableFX.h"
#include "client/Space/Interactables/InteractableObject.h"
#include "client/Space/Interactables/InteractableObjectViewController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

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
  scene_interactables_.push_back(&controller);
  // The photo booth is the one kind of prop tied to a feature flag, so it is picked out by its
  // type. The others go straight on to the check below.
  if (dynamic_cast<InteractableObjectPhotoBooth*>(&controller.InteractableObject())) {
    const bool on = co_await feature_flags_->IsOn(FeatureFlag::Name::Photobooth);
    on ? controller.EnableFeature() : controller.DisableFeature();
  }
  // A prop whose feature was just turned off ignores this call.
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
  const bool allowed = AreInteractablesAllowed();
  // Switching a prop must not register or remove one, as that would change the list during the
  // loop.
  for (InteractableObjectViewController* prop : scene_interactables_) {
    allowed ? prop->ActivateInteractable(true) : prop->DeactivateInteractable(true);
  }
}

namespace {

class InteractablesSystemInstaller final : public Installer {
  // Bound eagerly, so the subscriptions need not wait for the first prop to ask for the system.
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
