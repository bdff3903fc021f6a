/*
 * Connects two kinds of pop-up target to the native host. Whoever drives them asks IsValid()
 * whether a target may be offered, then calls SendShowMessage() and later SendHideMessage(), which
 * pass the matching request over the bridge. The show call stores the id that the hide call sends,
 * so the hide has to come second.
 */
#include "client/Space/PopUpInteractions/PopUpTargets.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Space/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"

namespace tandemere::client {

void PlayerInstancePopUpInteractable::Describe(Fields<PlayerInstancePopUpInteractable>& fields) {
  fields.Inherit<PopUpInteractable>();
  fields.Injected(&PlayerInstancePopUpInteractable::bridge_);
}

void PlayerInstancePopUpInteractable::OnCreate() {
  // Has to be set before the target is registered, because IsValid() and SendShowMessage()
  // dereference it without a null check.
  player_instance_ = &Object().Require<PlayerInstance>();
  Register();
}

void PlayerInstancePopUpInteractable::SendShowMessage() {
  // If the instance showed "bo" and has since been given to "cy", the hide request still names
  // "bo".
  shown_account_id_ = player_instance_->KestryID();
  bridge_->SendRequestToNative(FBShowUserProfileRequest{shown_account_id_});
}

void PlayerInstancePopUpInteractable::SendHideMessage() {
  bridge_->SendRequestToNative(FBHideUserProfileRequest{shown_account_id_});
}

bool PlayerInstancePopUpInteractable::IsValid() const {
  return Object().IsActive() && !player_instance_->KestryID().empty() && !player_instance_->IsLocal();
}

void PartyCirclePopUpInteractable::Describe(Fields<PartyCirclePopUpInteractable>& fields) {
  fields.Inherit<PopUpInteractable>();
  fields.Injected(&PartyCirclePopUpInteractable::bridge_);
  fields.Injected(&PartyCirclePopUpInteractable::local_user_);
}

void PartyCirclePopUpInteractable::SendShowMessage() {
  // SetPartyID() can replace party_id_ while the pop-up is up, so the hide request must not read
  // that field.
  shown_party_id_ = party_id_;
  bridge_->SendRequestToNative(FBRequestShowJoinBreakoutPartyRequest{shown_party_id_});
}

void PartyCirclePopUpInteractable::SendHideMessage() {
  bridge_->SendRequestToNative(FBRequestHideJoinBreakoutPartyRequest{shown_party_id_});
}

bool PartyCirclePopUpInteractable::IsValid() const { return local_user_->PartyID().empty() && Object().IsActive(); }

}  // namespace tandemere::client
