/*
 * Adds console commands that imitate host messages about users. Each handler settles on an
 * account, builds a request with a single entry and hands it to the bridge as if it had just
 * arrived. Nothing here writes to UserCache itself, so the commands exercise the message path as
 * well. The injected pointers must be set before Initialize runs, since it uses the console at
 * once and the handlers use the rest later.
 */
#include "client/Space/UserCache/UserCacheCommands.h"

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Space/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Space/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Random.h"

namespace tandemere::client {
namespace {

// Apart from the skin colour, the avatar keeps what a default AvatarDefinition holds.
FBAvatarAppearance AppearanceWithSkin(const Color& skin) {
  AvatarDefinition avatar;
  avatar.SetColor("Skin", skin);
  return AvatarDefinition::ToFBAvatarAppearance(avatar);
}

/// 0 is unknown, 2 is false, and anything else is true.
std::optional<bool> ReadStatus(int number) {
  // Unknown becomes an empty optional, which the message keeps apart from a definite false.
  if (number == static_cast<int>(OptionalBoolean::Unknown)) return std::nullopt;
  return number != static_cast<int>(OptionalBoolean::False);
}

}  // namespace

void UserCacheCommands::Describe(Dependencies<UserCacheCommands>& fields) {
  fields.Injected(&UserCacheCommands::bridge_);
  fields.Injected(&UserCacheCommands::local_user_);
  fields.Injected(&UserCacheCommands::console_);
}

void UserCacheCommands::Initialize() {
  // The callbacks hold `this`, so they must not run once this object is gone; commands_ keeps
  // their subscriptions. In these commands the account comes last because an optional parameter
  // can be left out only at the end of a line.
  commands_ += console_->Add("users.participants-changed accountID", "Sends a participants changed request", this,
                             &UserCacheCommands::AddParticipant);
  commands_ += console_->Add("users.update-media-status sendingAudioStatus speakingStatus mutedStatus accountID",
                             "Sends an update media status request", this, &UserCacheCommands::UpdateMediaStatus);
  commands_ += console_->Add("users.update-avatar-appearance accountID", "Sends an update avatar appearance request",
                             this, &UserCacheCommands::UpdateAvatarAppearance);
  // A media status message carries all three states. "users.set-muted on" therefore also sends
  // sending and speaking as unknown (0 and 0).
  commands_ += console_->Add("users.set-muted muted accountID", "Sets the muted status of a user",
                             [this](bool muted, const Account& account) { UpdateMediaStatus(0, 0, muted, account); });
  // Muted has no unknown value in UpdateMediaStatus, so this command and users.set-sending-audio
  // report the user as unmuted.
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

FBID UserCacheCommands::Resolve(const Account& account) const {
  if (account && !account->empty()) return *account;
  const std::string& local = local_user_->LocalAccountID();
  // Without a local account each call makes a fresh ID, so two commands in a row without an ID
  // address two different accounts.
  return local.empty() ? Guid::New().ToString() : local;
}

void UserCacheCommands::AddParticipant(const Account& account) {
  const FBSpaceInstanceParticipant participant{.AccountId = Resolve(account),
                                               .DisplayName = Format("NTuvlet{0}", RandomRange(0, 64)),
                                               .MediaStatus = {.IsSendingAudio = true, .IsSpeaking = false},
                                               .Appearance = AppearanceWithSkin({0, 1, 0, 1})};
  // Only the added list is filled, so the message removes nobody.
  bridge_->SimulateIncomingMessage(FBParticipantsChangedRequest{.AddedParticipants = {participant}});
}

void UserCacheCommands::UpdateMediaStatus(int sending_audio, int speaking, bool muted, const Account& account) {
  // For "users.update-media-status 1 2 off" the entry holds sending = true, speaking = false and
  // muted = false, for the local account if there is one.
  const FBAccountMediaStatus entry{Resolve(account), {ReadStatus(sending_audio), ReadStatus(speaking), muted}};
  bridge_->SimulateIncomingMessage(FBUpdateMediaStatusRequest{{entry}});
}

void UserCacheCommands::UpdateAvatarAppearance(const Account& account) {
  // A random hue at full saturation and brightness gives a strong colour that usually differs from
  // call to call.
  const FBAccountAppearance entry{Resolve(account), AppearanceWithSkin(Color::FromHsv(RandomValue(), 1, 1))};
  bridge_->SimulateIncomingMessage(FBUpdateAvatarAppearanceRequest{{entry}});
}

void UserCacheCommands::SetBlocked(bool blocked, const Account& account) {
  const FBAccountBlockedStatus entry{Resolve(account), blocked};
  bridge_->SimulateIncomingMessage(FBUpdateBlockedStatusesRequest{{entry}});
}

void UserCacheCommands::UpdateLocalDisplayName(const std::optional<std::string>& name) {
  // Resolve({}) passes no account, which selects the local one first. A missing or empty name is
  // replaced by a generated one.
  const FBDisplayName entry{Resolve({}), name && !name->empty() ? *name : Format("NewTuvlet{0}", RandomRange(1, 100))};
  bridge_->SimulateIncomingMessage(FBUpdateDisplayNameRequest{{entry}});
}

}  // namespace tandemere::client
