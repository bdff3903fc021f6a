/*
 * Carries the host's messages about users into the user cache. OnCreate subscribes one handler to
 * each kind of message; a handler passes what the request lists through the Apply methods, then
 * answers under the request's id. A changed name, avatar or media status is offered to the client
 * system before it is stored, while joining participants and blocks go to the cache alone.
 * Speaking takes a longer way: a media status for the local account sets or clears
 * speaking_account_id_, and OnFrame turns that into input in every frame.
 */
#include "client/Avatars/UserCache/UserCacheUpdateSystem.h"

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimRunnerExtensions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"

namespace tandemere::client {
namespace {

/// Empty for an id without text, which the cache then refuses.
std::string TextOf(const FBID& id) { return id.Value.value_or(""); }

/// Tells a player-controller game whether the local user has muted another player. Other games have no controllers.
void SendMuted(const std::string& account_id, bool muted) {
  using namespace sim::PlayerControllerExtensions;
  // A mute is dropped, not queued, while no game with a verified frame is running. The length
  // check comes before the lookup by account id, so an id that doesn't fit a String36 never gets
  // that far.
  const std::optional<GameFrame> running = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!running || !sim::String36::Fits(account_id)) return;
  const auto local = TryGetLocalPlayerController(running->Frame);
  const auto target = TryGetPlayerControllerByAccountID(running->Frame, account_id);
  // Either side may have no controller in this frame, and a status about the local user finds the
  // same player on both sides. None of these sends a command.
  if (!local || !target || local->Controller.Player == target->Controller.Player) return;

  sim::SetPlayerMutedCommand command;
  command.TargetPlayerControllerEntity = target->Entity;
  command.Value = muted;
  running->Game.SendCommand(command);
}

}  // namespace

void UserCacheUpdateSystem::Describe(Fields<UserCacheUpdateSystem>& fields) {
  fields.Injected(&UserCacheUpdateSystem::user_cache_);
  fields.Injected(&UserCacheUpdateSystem::bridge_);
  fields.Injected(&UserCacheUpdateSystem::client_system_);
  fields.Injected(&UserCacheUpdateSystem::speaking_input_);
}

// Nothing but the handler is passed, so the type of its request parameter decides which message it
// gets.
void UserCacheUpdateSystem::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &UserCacheUpdateSystem::HandleParticipantsChanged);
  subscriptions_ += bridge_->SubscribeToTask(this, &UserCacheUpdateSystem::HandleUpdateMediaStatuses);
  subscriptions_ += bridge_->SubscribeToTask(this, &UserCacheUpdateSystem::HandleUpdateBlockedStatuses);
  subscriptions_ += bridge_->SubscribeToTask(this, &UserCacheUpdateSystem::HandleUpdateAvatarAppearances);
  subscriptions_ += bridge_->SubscribeToTask(this, &UserCacheUpdateSystem::HandleUpdateDisplayNames);
}

// Compares the ids anew in each frame, so a speaking state kept for an account that is no longer
// the local one doesn't count.
void UserCacheUpdateSystem::OnFrame() {
  // Every poll clears the button, while the host speaks up only when something changes.
  speaking_input_->SetSpeaking(speaking_account_id_ == client_system_->AccountID());
}

void UserCacheUpdateSystem::ApplyChangesToCache(std::span<const FBSpaceInstanceParticipant> participants) {
  for (const FBSpaceInstanceParticipant& participant : participants) ApplyChangesToCache(participant);
}

void UserCacheUpdateSystem::ApplyChangesToCache(const FBSpaceInstanceParticipant& participant) {
  const std::string account_id = TextOf(participant.AccountId);
  user_cache_->UpdateUserDisplayName(account_id, participant.DisplayName.value_or(""));
  user_cache_->UpdateUserAvatar(account_id, AvatarDefinition::FromFBAvatarAppearance(participant.Appearance));
  // Not ApplyMediaStatusChangeToCache, which would also write to the client system, send a mute
  // command and perhaps change speaking_account_id_.
  StoreMediaStatus(account_id, participant.MediaStatus);
  user_cache_->UpdateUserBlockedStatus(account_id, participant.IsBlocked);
}

void UserCacheUpdateSystem::ApplyUserDisplayNameChangeToCache(const std::string& account_id,
                                                              const std::string& display_name) {
  // Comes before the cache update, whose event then reaches its listeners after the client system
  // has been tried.
  client_system_->TrySetDisplayName(account_id, display_name);
  user_cache_->UpdateUserDisplayName(account_id, display_name);
}

void UserCacheUpdateSystem::ApplyUserAvatarChangeToCache(const std::string& account_id,
                                                         const AvatarDefinition& avatar) {
  // The client system takes the avatar in its simulation form, while the cache keeps the
  // definition itself.
  client_system_->TrySetAvatarState(account_id, avatar.ToAvatarState());
  user_cache_->UpdateUserAvatar(account_id, avatar);
}

void UserCacheUpdateSystem::ApplyMediaStatusChangeToCache(const std::string& account_id, const FBMediaStatus& status) {
  // An unknown audio state counts as not sending here. The cache still gets the optional, so its
  // readers can tell unknown from false.
  client_system_->TrySetVoiceChatState(account_id, sim::VoiceChatState(status.IsSendingAudio == true));
  // TextOf turns an id without text into an empty string, which would match a local account id
  // that is itself empty. A status for somebody else leaves speaking_account_id_ as it was.
  if (!account_id.empty() && account_id == client_system_->AccountID()) {
    // False and unknown both clear it, which ends the speaking input from the next OnFrame on.
    speaking_account_id_ = status.IsSpeaking == true ? std::optional(account_id) : std::nullopt;
  }
  SendMuted(account_id, status.IsMuted);
  StoreMediaStatus(account_id, status);
}

void UserCacheUpdateSystem::ApplyUserBlockedStatusChangeToCache(const std::string& account_id, bool blocked) {
  user_cache_->UpdateUserBlockedStatus(account_id, blocked);
}

void UserCacheUpdateSystem::StoreMediaStatus(const std::string& account_id, const FBMediaStatus& status) {
  // Raises three events in this order, so a listener to the first still finds the previous
  // speaking and muted values in the cache.
  user_cache_->UpdateUserSendingAudioStatus(account_id, status.IsSendingAudio);
  user_cache_->UpdateUserSpeakingStatus(account_id, status.IsSpeaking);
  user_cache_->UpdateUserMutedStatus(account_id, status.IsMuted);
}

void UserCacheUpdateSystem::HandleParticipantsChanged(const FBParticipantsChangedRequest& request,
                                                      const RequestId& id) {
  // Applies the added participants alone; the cache keeps what it has about everybody else.
  ApplyChangesToCache(request.AddedParticipants);
  bridge_->SendResponseToNative(FBParticipantsChangedResponse{}, id);
}

void UserCacheUpdateSystem::HandleUpdateMediaStatuses(const FBUpdateMediaStatusRequest& request, const RequestId& id) {
  for (const auto& [account, status] : request.AccountMediaStatuses) {
    ApplyMediaStatusChangeToCache(TextOf(account), status);
  }
  // One answer for the whole request, after the last account, even when the list is empty or the
  // cache has refused an id.
  bridge_->SendResponseToNative(FBUpdateMediaStatusResponse{}, id);
}

void UserCacheUpdateSystem::HandleUpdateBlockedStatuses(const FBUpdateBlockedStatusesRequest& request,
                                                        const RequestId& id) {
  for (const auto& [account, blocked] : request.AccountBlockedStatuses) {
    ApplyUserBlockedStatusChangeToCache(TextOf(account), blocked);
  }
  bridge_->SendResponseToNative(FBUpdateBlockedStatusesResponse{}, id);
}

void UserCacheUpdateSystem::HandleUpdateAvatarAppearances(const FBUpdateAvatarAppearanceRequest& request,
                                                          const RequestId& id) {
  for (const auto& [account, appearance] : request.AccountAppearances) {
    ApplyUserAvatarChangeToCache(TextOf(account), AvatarDefinition::FromFBAvatarAppearance(appearance));
  }
  bridge_->SendResponseToNative(FBUpdateAvatarAppearanceResponse{}, id);
}

void UserCacheUpdateSystem::HandleUpdateDisplayNames(const FBUpdateDisplayNameRequest& request, const RequestId& id) {
  for (const auto& [account, name] : request.AccountDisplayNames) {
    // A name that the host left out replaces the stored one with an empty string.
    ApplyUserDisplayNameChangeToCache(TextOf(account), name.value_or(""));
  }
  bridge_->SendResponseToNative(FBUpdateDisplayNameResponse{}, id);
}

}  // namespace tandemere::client
