/*
 * Remembers the latest display name, avatar, audio, speaking, muted and blocked state by account
 * ID and tells listeners about updates. Every update goes through Store, which writes one map and
 * raises the event that belongs to it. Every lookup goes through Find. The maps are independent,
 * so an account can have a name and still have no muted status. Updates replace entries and don't
 * remove them.
 */
#include "client/Space/UserCache/UserCache.h"

#include "client/Shell/Logging/Log.h"
#include "client/Space/UserCache/UserCacheCommands.h"
#include "client/Space/UserCache/UserCacheUpdateSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

// Returns a pointer into the map rather than a copy, or null when nothing is stored for the
// account. A later update of that account assigns over the same entry, so copy a value that must
// stay as it was.
template <class T>
const T* Find(const ByID<T>& values, std::string_view account_id) {
  const auto entry = values.find(account_id);
  return entry == values.end() ? nullptr : &entry->second;
}

/// A refusal is logged in the name of `caller`.
template <class T, class Event>
void Store(ByID<T>& values, const Event& event, const std::string& account_id, const T& value, const CallSite& caller) {
  // An empty ID changes nothing and raises no event.
  if (account_id.empty()) {
    TD_LOG_FROM(caller, LogType::Error, "Trying to add null or empty account ID.");
    return;
  }
  // The map is written before the event is raised, so a listener that looks the account up already
  // finds the new value. Old and new values aren't compared: storing muted = true twice raises the
  // event twice.
  values[account_id] = value;
  event.Raise(account_id, value);
}

}  // namespace

const std::string* UserCache::TryGetUserDisplayName(std::string_view account_id) const {
  return Find(user_display_names_, account_id);
}

const AvatarDefinition* UserCache::TryGetUserAvatar(std::string_view account_id) const {
  return Find(user_custom_avatars_, account_id);
}

const UserCache::Status* UserCache::TryGetUserSendingAudioStatus(std::string_view account_id) const {
  return Find(user_sending_audio_status_, account_id);
}

const UserCache::Status* UserCache::TryGetUserSpeakingStatus(std::string_view account_id) const {
  return Find(user_speaking_status_, account_id);
}

const bool* UserCache::TryGetUserMutedStatus(std::string_view account_id) const {
  // Null means that no status is stored, while a pointer to false means known to be unmuted. Test
  // the pointer first and then what it points to.
  return Find(user_muted_status_, account_id);
}

const bool* UserCache::TryGetUserBlockedStatus(std::string_view account_id) const {
  return Find(user_blocked_status_, account_id);
}

void UserCache::UpdateUserDisplayName(const std::string& account_id, const std::string& display_name) {
  // TD_CALL_SITE is passed from here so that a refused ID is logged under this method and not
  // under the shared Store.
  Store(user_display_names_, OnUpdateUserDisplayName, account_id, display_name, TD_CALL_SITE);
}

void UserCache::UpdateUserAvatar(const std::string& account_id, const AvatarDefinition& custom_avatar) {
  Store(user_custom_avatars_, OnUpdateUserAvatar, account_id, custom_avatar, TD_CALL_SITE);
}

void UserCache::UpdateUserSendingAudioStatus(const std::string& account_id, Status sending_audio) {
  Store(user_sending_audio_status_, OnUpdateUserSendingAudioStatus, account_id, sending_audio, TD_CALL_SITE);
}

void UserCache::UpdateUserSpeakingStatus(const std::string& account_id, Status speaking) {
  Store(user_speaking_status_, OnUpdateUserSpeakingStatus, account_id, speaking, TD_CALL_SITE);
}

void UserCache::UpdateUserMutedStatus(const std::string& account_id, bool muted) {
  Store(user_muted_status_, OnUpdateUserMutedStatus, account_id, muted, TD_CALL_SITE);
}

void UserCache::UpdateUserBlockedStatus(const std::string& account_id, bool blocked) {
  Store(user_blocked_status_, OnUpdateUserBlockedStatus, account_id, blocked, TD_CALL_SITE);
}

namespace {

class UserCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<UserCache>().Eager();
    container.Bind<UserCacheUpdateSystem>().Eager();
    container.Bind<UserCacheCommands>().WithInterfaces();
  }
};

}  // namespace

void RegisterUserCache(Engine& engine) { engine.Register<UserCacheInstaller>(); }

}  // namespace tandemere::client
