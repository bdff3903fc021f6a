/*
 * Adds console commands that fill the local player's data with random or fallback values. The
 * randomising and fallback commands end in the setters of ClientSystem, so their values pass the
 * same account check as other changes and go out through the same delayed event. The command that
 * randomises everything first makes sure that there is an account id, since the setters depend on
 * it.
 */
#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/TD2/Client/AvatarStateExtensions.h"
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"
#include "client/Avatars/TD2/Presentation/ClientPresentationExtensions.h"
#include "client/Avatars/TD2/Presentation/ItemLibrary.h"
#include "client/Avatars/presentation-layer/ContentService.h"
#include "client/Session/FPExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

// The draw gives 0 or 1, as the upper bound is left out.
bool RandomBool() { return RandomRange(0, 2) == 1; }

lockstep::ColorRGBA RandomOpaqueColor() {
  return FPExtensions::ToColorRGBA(Vec4(RandomValue(), RandomValue(), RandomValue(), 1));
}

}  // namespace

void ClientSystem::RegisterCommands() {
  // The subscriptions are collected in `commands_` because the callbacks hold `this`; Dispose
  // drops them together, so no command can reach the system after that.
  commands_ += console_->Add("client.dump-player-data", "Dump Player Data Params", [] {});
  commands_ += console_->Add("client.randomize-avatar", "Randomize Avatar State", this, &ClientSystem::RandomizeAvatar);
  commands_ += console_->Add("client.randomize-display-name", "Randomize Display Name",
                             [this] { ClientSystemExtensions::TrySetRandomDisplayName(*this); });
  commands_ +=
      console_->Add("client.randomize-overlay", "Randomize Overlay State", this, &ClientSystem::RandomizeOverlay);
  commands_ += console_->Add("client.randomize-voice-chat", "Randomize Voice Chat State", this,
                             &ClientSystem::RandomizeVoiceChat);
  commands_ += console_->Add("client.randomize-player-data", "Randomize all Player Data Params", this,
                             &ClientSystem::RandomizePlayerData);
  commands_ += console_->Add("client.set-fallback-player-data", "Player Data Params to Fallback", this,
                             &ClientSystem::SetFallbackPlayerData);
  commands_ += console_->Add("client.set-display-name displayName", "Set Display Name without validation",
                             [this](std::string display_name) { data_.DisplayName = std::move(display_name); });
}

void ClientSystem::RandomizeAvatar() {
  // Until the content is loaded no random profile is drawn. The stored avatar is then submitted
  // again, which schedules a dispatch if it is accepted.
  if (ContentService::IsFullyLoaded()) {
    data_.AvatarState = AvatarStateExtensions::ToAvatarState(ItemLibrary().PopulateRandomProfile());
  }
  TrySetAvatarState(data_.AvatarState);
}

void ClientSystem::RandomizeOverlay() {
  // Drawn once and used for both skins, so the bubble and its icon always get the same value.
  const int32_t bubble_skin = RandomBool() ? 1 : -1;
  TrySetOverlayState({.CircleColor = RandomOpaqueColor(),
                      .DisplayNameColor = RandomOpaqueColor(),
                      .BubbleIconSkin = bubble_skin,
                      .BubbleSkin = bubble_skin,
                      .CircleEnabled = RandomBool()});
}

void ClientSystem::RandomizeVoiceChat() { TrySetVoiceChatState(sim::VoiceChatState(RandomBool())); }

void ClientSystem::RandomizePlayerData() {
  // This comes first because the short setters pass the stored id to the account check, which
  // refuses an invalid one. An existing id is kept. Writing the field directly, instead of calling
  // TrySetAccountID, leaves the rest of the data in place.
  if (data_.AccountID.empty()) data_.AccountID = Guid::New().ToString();
  ClientSystemExtensions::TrySetRandomDisplayName(*this);
  // This step and the two after it may each schedule a dispatch, but each one replaces the one
  // before, so listeners get a single event with all the changes.
  RandomizeAvatar();
  RandomizeOverlay();
  RandomizeVoiceChat();
}

void ClientSystem::SetFallbackPlayerData() {
  sim::OverlayState overlay = sim::OverlayState::None();
  sim::VoiceChatState voice_chat;
  // The type of the first argument selects the overload: the same fallback record supplies the
  // overlay here and the voice state in the next call.
  ClientPresentationExtensions::CopyFromTuvletOverlayState(overlay, TuvletOverlayState::Fallback());
  ClientPresentationExtensions::CopyFromTuvletOverlayState(voice_chat, TuvletOverlayState::Fallback());
  // The results are ignored, so a refused value doesn't keep the others from being set. The
  // account id and the display name stay as they are.
  TrySetAvatarState(AvatarStateExtensions::ToAvatarState(TuvletAvatarState::Fallback()));
  TrySetOverlayState(overlay);
  TrySetVoiceChatState(voice_chat);
}

}  // namespace tandemere::client
