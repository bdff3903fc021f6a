/*
 * Turns a tap on a prop into a request to the host. A tap reaches InteractableCollider, which
 * passes it to its prop's SendBridgeMessage, and each kind of prop sends its own message over the
 * shared bridge. Nothing changes in the client at that point; what follows is up to the host.
 */
#include "client/Space/Interactables/InteractableObject.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"

namespace tandemere::client {

void InteractableObject::Describe(Fields<InteractableObject>& fields) { fields.Injected(&InteractableObject::bridge_); }

void InteractableObjectArcade::Describe(Fields<InteractableObjectArcade>& fields) {
  // Brings in the injection of bridge_, which SendBridgeMessage uses without a check. Props that
  // declare no fields of their own use the base's Describe directly.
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
  // Details are created even though they carry no settings, so that the selection named above has
  // its matching part in the request.
  request.PhotoboothActivitySelection.emplace();
  bridge_->SendRequestToNative(request);
}

// Shows one of the two models and hides the other. It runs whenever the component is switched on
// or off, and either handle may be empty by then.
void InteractableObjectPhotoBooth::ShowFinished(bool finished) {
  if (normal_object_) normal_object_->SetActive(finished);
  if (under_construction_object_) under_construction_object_->SetActive(!finished);
}

void InteractableObjectWardrobe::SendBridgeMessage() {
  bridge_->SendRequestToNative(FBInteractableShowTuvletEditorScreenEvent{});
}

void InteractableCollider::Describe(Fields<InteractableCollider>& fields) {
  // Required, because SendClick follows the handle without a check.
  fields.Required("interactableObject", &InteractableCollider::interactable_object_);
}

}  // namespace tandemere::client
