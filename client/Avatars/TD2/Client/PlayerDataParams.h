#pragma once

#include <string>
#include <string_view>

#include "simulation/model/AvatarState.h"

namespace tandemere::client {

/// What the local player tells a player-controller game about themselves. The checks log what they refuse.
struct PlayerDataParams {
  /// In UTF-16 units.
  static constexpr size_t kAccountIDMaxLength = 36;
  static constexpr size_t kDisplayNameMaxLength = 128;

  std::string AccountID;
  sim::AvatarState AvatarState;
  std::string DisplayName;
  sim::OverlayState OverlayState;
  sim::VoiceChatState VoiceChatState;

  /// Whether a game would accept it.
  bool Validate() const;

  static bool ValidateAccountID(std::string_view account_id);
  static bool ValidateDisplayName(std::string_view display_name);
  static bool ValidateAvatarState(const sim::AvatarState& state);
  static bool ValidateOverlayState(const sim::OverlayState& state);

  bool operator==(const PlayerDataParams&) const = default;
};

}  // namespace tandemere::client
