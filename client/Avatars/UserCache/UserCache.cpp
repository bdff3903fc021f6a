/*
 * Keeps the latest known data of each user and announces every change, and offers console commands
 * that imitate the host. The cache has one map per kind of data, keyed by account id: updates go
 * through `Store`, which writes and then raises the event, and lookups go through `Find`. The
 * commands don't touch the cache; they hand a made-up request to the bridge, so it takes the path
 * of an incoming message. The installer at the end binds the cache, its update system and the
 * commands.
 */
#include "client/Avatars/UserCache/UserCache.h"

#include <optional>
#include <string>

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Avatars/UserCache/UserCacheUpdateSystem.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Prelude.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

/// The `users.*` console commands, each of which fakes a message from the host.
class UserCacheCommands final : public IInitializable {
 public:
  static void Describe(Dependencies<UserCacheCommands>& fields);
  void Initialize() override;

 private:
  /// Left out or empty, it stands for the local account, or for a new one while there is none.
  using Account = std::optional<std::string>;

  FBID Resolve(const Account& account) const;
  void AddParticipant(const Account& account);
  void UpdateMediaStatus(int sending_audio, int speaking, bool muted, const Account& account);
  void UpdateAvatarAppearance(const Account& account);
  void SetBlocked(bool blocked, const Account& account);
  void UpdateLocalDisplayName(const std::optional<std::string>& name);

  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  console::Console* console_ = nullptr;
  // Holds the console registrations. Their handlers use `this`, so they must not outlive the
  // object.
  Subscriptions commands_;
};

namespace {

// Sets the skin and nothing else; the rest of the look stays as an empty definition has it.
FBAvatarAppearance AppearanceWithSkin(const Color& skin) {
  AvatarDefinition avatar;
  avatar.SetColor("Skin", skin);
  return AvatarDefinition::ToFBAvatarAppearance(avatar);
}

/// 0 is unknown, 2 is false, and anything else is true.
std::optional<bool> ReadStatus(int number) {
  if (number == static_cast<int>(OptionalBoolean::Unknown)) return std::nullopt;
  return number != static_cast<int>(OptionalBoolean::False);
}

}  // namespace

void UserCacheCommands::Describe(Dependencies<UserCacheCommands>& fields) {
  fields.Injected(&UserCacheCommands::bridge_);
  fields.Injected(&UserCacheCommands::local_user_);
  fields.Injected(&UserCacheCommands::console_);
}

// In each string the first word is the command and the others name its arguments. The account
// comes last so that it can be left out, as in `users.set-speaking 1`.
void UserCacheCommands::Initialize() {
  commands_ += console_->Add("users.participants-changed accountID", "Sends a participants changed request", this,
                             &UserCacheCommands::AddParticipant);
  commands_ += console_->Add("users.update-media-status sendingAudioStatus speakingStatus mutedStatus accountID",
                             "Sends an update media status request", this, &UserCacheCommands::UpdateMediaStatus);
  commands_ += console_->Add("users.update-avatar-appearance accountID", "Sends an update avatar appearance request",
                             this, &UserCacheCommands::UpdateAvatarAppearance);
  // Every status message carries all three values, so this one also reports sending and speaking
  // as unknown.
  commands_ += console_->Add("users.set-muted muted accountID", "Sets the muted status of a user",
                             [this](bool muted, const Account& account) { UpdateMediaStatus(0, 0, muted, account); });
  // Muted is sent as false along with it: `users.set-speaking 1 bo` after `users.set-muted true
  // bo` reports bo as not muted.
  commands_ += console_->Add(
      "users.set-speaking speaking accountID", "Sets the speaking status of a user. 0 = Unknown, 1 = True, 2 = False ",
      [this](int speaking, const Account& account) { UpdateMediaStatus(0, speaking, false, account); });
  commands_ +=
      console_->Add("users.set-sending-audio sendingAudio accountID",
                    "Sets the sending audio status of a user. 0 = Unknown, 1 = True, 2 = False",
                    [this](int sending, const Account& account) { UpdateMediaStatus(sending, 0, false, account); });
  commands_ += console_->Add("users.set-blocked blocked accountID", "Sets the blocked status of a user", this,
                             &UserCacheCommands::SetBlocked);
  commands_ += console_->Add("users.update-local-display-name newDisplayName", "Sets the local user's display name",
                             this, &UserCacheCommands::UpdateLocalDisplayName);
}

// Without a local account each call makes a new id, so two commands that leave the account out
// then address two different users.
FBID UserCacheCommands::Resolve(const Account& account) const {
  if (account && !account->empty()) return *account;
  const std::string& local = local_user_->LocalAccountID();
  return local.empty() ? Guid::New().ToString() : local;
}

void UserCacheCommands::AddParticipant(const Account& account) {
  const FBSpaceInstanceParticipant participant{.AccountId = Resolve(account),
                                               .DisplayName = Format("NTuvlet{0}", RandomRange(0, 64)),
                                               .MediaStatus = {.IsSendingAudio = true, .IsSpeaking = false},
                                               .Appearance = AppearanceWithSkin({0, 1, 0, 1})};
  // The list of removed accounts stays empty, so this command can add users but not take them
  // away.
  bridge_->SimulateIncomingMessage(FBParticipantsChangedRequest{.AddedParticipants = {participant}});
}

void UserCacheCommands::UpdateMediaStatus(int sending_audio, int speaking, bool muted, const Account& account) {
  const FBAccountMediaStatus entry{Resolve(account), {ReadStatus(sending_audio), ReadStatus(speaking), muted}};
  bridge_->SimulateIncomingMessage(FBUpdateMediaStatusRequest{{entry}});
}

void UserCacheCommands::UpdateAvatarAppearance(const Account& account) {
  // The hue is random at full saturation and value, so that repeated commands can be told apart on
  // screen.
  const FBAccountAppearance entry{Resolve(account), AppearanceWithSkin(Color::FromHsv(RandomValue(), 1, 1))};
  bridge_->SimulateIncomingMessage(FBUpdateAvatarAppearanceRequest{{entry}});
}

void UserCacheCommands::SetBlocked(bool blocked, const Account& account) {
  const FBAccountBlockedStatus entry{Resolve(account), blocked};
  bridge_->SimulateIncomingMessage(FBUpdateBlockedStatusesRequest{{entry}});
}

void UserCacheCommands::UpdateLocalDisplayName(const std::optional<std::string>& name) {
  // The account is left out on purpose, which picks the local one. An empty name is replaced by a
  // generated one, so this command can't clear a name.
  const FBDisplayName entry{Resolve({}), name && !name->empty() ? *name : Format("NewTuvlet{0}", RandomRange(1, 100))};
  bridge_->SimulateIncomingMessage(FBUpdateDisplayNameRequest{{entry}});
}

namespace {

template <class T>
const T* Find(const ByID<T>& values, std::string_view account_id) {
  const auto entry = values.find(account_id);
  // Points at the stored value itself, so a later update of the same account shows through the
  // pointer. Callers that need the old value have to copy it.
  return entry == values.end() ? nullptr : &entry->second;
}

/// A refusal is logged in the name of `caller`.
template <class T, class Event>
void Store(ByID<T>& values, const Event& event, const std::string& account_id, const T& value, const CallSite& caller) {
  // A refused update changes nothing and raises no event.
  if (account_id.empty()) {
    TD_LOG_FROM(caller, LogType::Error, "Trying to add null or empty account ID.");
    return;
  }
  // The value is stored before the event goes out, so a handler that asks the cache already gets
  // the new one. There is no comparison with the old value: storing the same name twice raises two
  // events.
  values[account_id] = value;
  event.Raise(account_id, value);
}

}  // namespace

const std::string* UserCache::TryGetUserDisplayName(std::string_view account_id) const {
  return Find(user_display_names_, account_id);
}

// These are the user's own customisations, not the complete look that an avatar is built from.
const AvatarDefinition* UserCache::TryGetUserAvatar(std::string_view account_id) const {
  return Find(user_custom_avatars_, account_id);
}

// There are two kinds of not knowing: null when no status was stored for the account, and a
// pointer to an empty optional when the stored status is unknown.
const UserCache::Status* UserCache::TryGetUserSendingAudioStatus(std::string_view account_id) const {
  return Find(user_sending_audio_status_, account_id);
}

const UserCache::Status* UserCache::TryGetUserSpeakingStatus(std::string_view account_id) const {
  return Find(user_speaking_status_, account_id);
}

// The pointer has to be dereferenced for the answer. Tested by itself it is true for a user who is
// known and not muted.
const bool* UserCache::TryGetUserMutedStatus(std::string_view account_id) const {
  return Find(user_muted_status_, account_id);
}

// As with muting, null means that nothing was stored, and false that the user is known and not
// blocked.
const bool* UserCache::TryGetUserBlockedStatus(std::string_view account_id) const {
  return Find(user_blocked_status_, account_id);
}

// `TD_CALL_SITE` is taken here and in the other updates, not inside `Store`, so that a refusal is
// logged as `[UserCache UpdateUserDisplayName]` and names the update that was refused.
void UserCache::UpdateUserDisplayName(const std::string& account_id, const std::string& display_name) {
  Store(user_display_names_, OnUpdateUserDisplayName, account_id, display_name, TD_CALL_SITE);
}

void UserCache::UpdateUserAvatar(const std::string& account_id, const AvatarDefinition& custom_avatar) {
  Store(user_custom_avatars_, OnUpdateUserAvatar, account_id, custom_avatar, TD_CALL_SITE);
}

// An empty status is stored like any other value and replaces an earlier true or false.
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
    // Bound as `IJoinParticipants` too, so that code which gathers the participants of a join
    // finds it without knowing its type.
    container.Bind<UserCacheUpdateSystem>().As<IJoinParticipants>().Eager();
    // The commands are added in `Initialize`, which is reached through `IInitializable`. Without
    // the interfaces in the binding they would not appear in the console.
    container.Bind<UserCacheCommands>().WithInterfaces();
  }
};

}  // namespace

// The installer is the one type to register, as the container makes the rest from its bindings.
void RegisterUserCache(Engine& engine) { engine.Register<UserCacheInstaller>(); }

}  // namespace tandemere::client
