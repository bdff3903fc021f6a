#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/Avatars/TD2/Client/PlayerDataParams.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class AccountIDColorPicker;

/// The local player's data for the player-controller maps. A setter answers false, and changes nothing, for an invalid
/// value (which it logs) or for another account's, so callers can offer it every user's changes.
class ClientSystem final : public IInitializable, public IDisposable, public IJoinAccount {
 public:
  static void Describe(Dependencies<ClientSystem>& needs);
  void Initialize() override;
  void Dispose() override;

  /// Empty until it is set.
  const std::string& AccountID() const { return data_.AccountID; }
  bool HasAccountID() const { return PlayerDataParams::ValidateAccountID(data_.AccountID); }
  /// Whether the id is the local account's.
  bool IsValidAccountID(std::string_view account_id) const;
  /// Raises no event. Another account than the stored one starts from the presets, without a name.
  bool TrySetAccountID(std::string_view account_id) override;

  bool TrySetDisplayName(std::string_view account_id, std::string_view display_name);
  bool TrySetAvatarState(std::string_view account_id, const sim::AvatarState& state);
  bool TrySetOverlayState(std::string_view account_id, const sim::OverlayState& state);
  bool TrySetVoiceChatState(std::string_view account_id, sim::VoiceChatState state);
  bool TrySetDisplayName(std::string_view display_name) { return TrySetDisplayName(AccountID(), display_name); }
  bool TrySetAvatarState(const sim::AvatarState& state) { return TrySetAvatarState(AccountID(), state); }
  bool TrySetOverlayState(const sim::OverlayState& state) { return TrySetOverlayState(AccountID(), state); }
  bool TrySetVoiceChatState(sim::VoiceChatState state) { return TrySetVoiceChatState(AccountID(), state); }

  /// Nothing while the data is incomplete. The overlay gets the account's colours and its circle.
  std::optional<PlayerDataParams> TryGetPlayerDataParams();

  /// At most once a frame, before the late hooks, however much has changed; and only with complete data.
  Signal<const PlayerDataParams&> PlayerDataParamsUpdated;

 private:
  /// The avatar, overlay and voice that a user has before the host says otherwise.
  void SetPresets();
  void ScheduleDispatch();
  Task<> Dispatch();

  // In ClientSystem.Commands.cpp.
  void RegisterCommands();
  void RandomizeAvatar();
  void RandomizeOverlay();
  void RandomizeVoiceChat();
  void RandomizePlayerData();
  void SetFallbackPlayerData();

  AccountIDColorPicker* color_picker_ = nullptr;
  console::Console* console_ = nullptr;
  PlayerDataParams data_;
  Subscriptions commands_;
  TaskScope pending_dispatch_;
};

}  // namespace tandemere::client
