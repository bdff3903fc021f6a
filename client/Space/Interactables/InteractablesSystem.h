#pragma once

#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

class FeatureFlagsSystem;
class InteractableObjectViewController;
class LocalUserDataManager;
class SpaceCustomizationRoomController;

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

}  // namespace tandemere::client
