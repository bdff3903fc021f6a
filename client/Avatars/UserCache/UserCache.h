#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// What the host has said about each account. Nothing is ever removed, so a user who comes back is known at once.
class UserCache final : public Component {
 public:
  /// An audio state, which the host may not know.
  using Status = std::optional<bool>;

  // Each lookup is null when nothing of its kind has been stored for the account. A name that the host left out is
  // empty.

  const std::string* TryGetUserDisplayName(std::string_view account_id) const;
  const AvatarDefinition* TryGetUserAvatar(std::string_view account_id) const;
  const Status* TryGetUserSendingAudioStatus(std::string_view account_id) const;
  const Status* TryGetUserSpeakingStatus(std::string_view account_id) const;
  const bool* TryGetUserMutedStatus(std::string_view account_id) const;
  const bool* TryGetUserBlockedStatus(std::string_view account_id) const;

  // Each update stores the value and raises its event, changed or not. An empty account id is logged and refused.

  void UpdateUserDisplayName(const std::string& account_id, const std::string& display_name);
  void UpdateUserAvatar(const std::string& account_id, const AvatarDefinition& custom_avatar);
  void UpdateUserSendingAudioStatus(const std::string& account_id, Status sending_audio);
  void UpdateUserSpeakingStatus(const std::string& account_id, Status speaking);
  void UpdateUserMutedStatus(const std::string& account_id, bool muted);
  void UpdateUserBlockedStatus(const std::string& account_id, bool blocked);

  // With the account id and the value that was just stored.

  Signal<const std::string&, const std::string&> OnUpdateUserDisplayName;
  Signal<const std::string&, const AvatarDefinition&> OnUpdateUserAvatar;
  Signal<const std::string&, Status> OnUpdateUserSendingAudioStatus;
  Signal<const std::string&, Status> OnUpdateUserSpeakingStatus;
  Signal<const std::string&, bool> OnUpdateUserMutedStatus;
  Signal<const std::string&, bool> OnUpdateUserBlockedStatus;

 private:
  ByID<AvatarDefinition> user_custom_avatars_;
  ByID<std::string> user_display_names_;
  ByID<Status> user_sending_audio_status_;
  ByID<Status> user_speaking_status_;
  ByID<bool> user_muted_status_;
  ByID<bool> user_blocked_status_;
};

}  // namespace tandemere::client
