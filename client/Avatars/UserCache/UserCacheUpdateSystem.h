#pragma once

#include <optional>
#include <span>
#include <string>

#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::client {

class ClientSystem;
class KestryBridgeSystem;
class UserCache;
struct AvatarDefinition;

/// Where the local user's speaking enters the simulation's input. The input provider implements it, so that the cache
/// needn't know the input.
class ISpeakingInput {
 public:
  /// Held for one poll: set again in every frame while the user speaks.
  virtual void SetSpeaking(bool speaking) = 0;

 protected:
  ~ISpeakingInput() = default;
};

/// Applies the host's messages about users to the user cache, and the local user's share of them to the client system
/// and the simulation's input.
class UserCacheUpdateSystem final : public Component, public IJoinParticipants {
 public:
  /// The speaking flag has to be in the input before the simulation polls it.
  static constexpr int kOrder = -1;

  static void Describe(Fields<UserCacheUpdateSystem>& fields);

  /// These two write the cache and nothing else.
  void ApplyChangesToCache(std::span<const FBSpaceInstanceParticipant> participants) override;
  void ApplyChangesToCache(const FBSpaceInstanceParticipant& participant);

  void ApplyUserDisplayNameChangeToCache(const std::string& account_id, const std::string& display_name);
  void ApplyUserAvatarChangeToCache(const std::string& account_id, const AvatarDefinition& avatar);
  void ApplyMediaStatusChangeToCache(const std::string& account_id, const FBMediaStatus& status);
  void ApplyUserBlockedStatusChangeToCache(const std::string& account_id, bool blocked);

 private:
  void OnCreate() override;
  void OnFrame() override;

  void HandleParticipantsChanged(const FBParticipantsChangedRequest& request, const RequestId& id);
  void HandleUpdateMediaStatuses(const FBUpdateMediaStatusRequest& request, const RequestId& id);
  void HandleUpdateBlockedStatuses(const FBUpdateBlockedStatusesRequest& request, const RequestId& id);
  void HandleUpdateAvatarAppearances(const FBUpdateAvatarAppearanceRequest& request, const RequestId& id);
  void HandleUpdateDisplayNames(const FBUpdateDisplayNameRequest& request, const RequestId& id);
  void StoreMediaStatus(const std::string& account_id, const FBMediaStatus& status);

  UserCache* user_cache_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  ClientSystem* client_system_ = nullptr;
  ISpeakingInput* speaking_input_ = nullptr;
  /// The local account, while the host says that it is speaking.
  std::optional<std::string> speaking_account_id_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
