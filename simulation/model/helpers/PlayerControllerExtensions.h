#pragma once

#include <optional>
#include <string_view>

#include "simulation/model/PlayerJoin.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::sim {

/// A controller's entity, with a copy of its component.
struct PlayerControllerEntity {
  EntityRef Entity;
  PlayerController Controller;
};

namespace PlayerControllerExtensions {

/// Creates a controller and announces it. Throws, and changes nothing, when a text is too long or the map has no
/// `PlayerControllerEntitySpawner`.
PlayerControllerEntity CreatePlayerControllerEntity(Frame& frame, PlayerJoinMode player_join_mode, PlayerRef player,
                                                    PlayerType player_type, std::string_view account_id,
                                                    std::string_view display_name, const AvatarState& avatar_state,
                                                    const OverlayState& overlay_state, VoiceChatState voice_chat_state);

/// This device's own controller. The answer differs between devices, so no change to the frame may depend on it.
std::optional<PlayerControllerEntity> TryGetLocalPlayerController(const lockstep::Frame& frame);
/// The controller that a connected player drives.
std::optional<PlayerControllerEntity> TryGetPlayerControllerByPlayer(const lockstep::Frame& frame, PlayerRef player);
/// Throws `ArgumentError` for an id of more than 36 characters.
std::optional<PlayerControllerEntity> TryGetPlayerControllerByAccountID(const lockstep::Frame& frame,
                                                                        std::string_view account_id);

}  // namespace PlayerControllerExtensions
}  // namespace tandemere::sim
