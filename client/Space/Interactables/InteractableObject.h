#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::client {

class KestryBridgeSystem;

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

}  // namespace tandemere::client
