/*
 * Turns the host's join and logout messages into requests, and tracks how each one fares. A join
 * starts out pending and moves on through SetState, while a logout begins in its own state with
 * both progress flags already set.
 */
#include "client/Session/SimSessionManager.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

namespace tandemere::client {
namespace {

// A party takes precedence, so a friend's id counts only without one. A party joining a Home space
// still spawns at the entrypoint.
SpawnParameters SpawnParametersOf(const FBJoinSpaceRequest& message) {
  if (message.PartyId) {
    return {message.Type == SpaceType::Home ? SpawnType::Entrypoint : SpawnType::NearParty, message.PartyId->Value};
  }
  if (message.FriendId) return {SpawnType::NearUser, message.FriendId->Value};
  return {};
}

}  // namespace

SSMRequest::SSMRequest(const FBJoinSpaceRequest& message, const RequestId& id)
    : RequestID(id.value_or("")),
      SpawnParameters(SpawnParametersOf(message)),
      SpaceInstanceID(message.InstanceId.Value),
      AccountID(message.AccountId.Value),
      MapID(message.MapId.Value),
      SpaceType(message.Type),
      Participants(message.Participants),
      DisplayName(message.DisplayName),
      EmojiLogo(message.EmojiLogo),
      EmojiLogoBackgroundColor(message.EmojiLogoBackgroundColor.value_or(FBColor{})) {}

SSMRequest::SSMRequest(const FBLogoutEvent&, const RequestId& id)
    : RequestID(id.value_or("")), IsResponseSent(true), IsUserCacheUpdated(true), state_(RequestState::Logout) {}

void SSMRequest::SetState(RequestState state) {
  if (!IsValid()) {
    throw core::InvalidOperationError(
        core::Format("{0}::{1}: {2} == {3} | This request should have already been discarded.", "SSMRequest",
                     "SetState", "IsValid", false));
  }
  if (state == RequestState::Joined) failed_count_ = 0;
  // With a limit of 1, the first failure leaves the request valid and a second in a row makes it
  // invalid, so the next call throws.
  if (state == RequestState::Failed) ++failed_count_;
  state_ = state;
}

}  // namespace tandemere::client
