/*
 * Creates player controllers and finds them again, either from the controller side (by player,
 * account or device) or from the side of the entity that a controller drives. The link runs one
 * way: a driven entity holds a `PlayerControllerRef` to its controller's entity, so going from a
 * controller to its driven entity takes a scan. Lookups return copies of the component, which
 * later changes to the frame don't reach.
 */
#include "simulation/model/helpers/PlayerControllerExtensions.h"

#include "platform/lockstep/assets/AssetLoader.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::sim {
namespace {

// Shared scan behind the three lookups below: the first match in filter order wins, and the
// component is copied into the result.
template <class Predicate>
std::optional<PlayerControllerEntity> FirstController(const lockstep::Frame& frame, Predicate matches) {
  for (const auto [entity, controller] : frame.Filter<PlayerController>()) {
    if (matches(controller)) return PlayerControllerEntity{entity, controller};
  }
  return std::nullopt;
}

}  // namespace

std::optional<EntityRef> PlayerController::TryGetControlledEntity(const lockstep::Frame& frame) const {
  for (const auto [entity, reference] : frame.Filter<PlayerControllerRef>()) {
    const auto* const controller = frame.TryGet<PlayerController>(reference.Value);
    // Controllers are matched by component value, because a `PlayerController` doesn't know its
    // own entity. The null check skips references whose target has no controller component.
    if (controller && *controller == *this) return entity;
  }
  return std::nullopt;
}

const Input& PlayerControllerRef::GetInput(const lockstep::Frame& frame) const {
  return frame.Get<PlayerInput>(Value).Value;
}

PlayerController PlayerControllerRef::GetPlayerController(const lockstep::Frame& frame) const {
  return frame.Get<PlayerController>(Value);
}

namespace PlayerControllerExtensions {

PlayerControllerEntity CreatePlayerControllerEntity(Frame& frame, PlayerJoinMode player_join_mode, PlayerRef player,
                                                    PlayerType player_type, std::string_view account_id,
                                                    std::string_view display_name, const AvatarState& avatar_state,
                                                    const OverlayState& overlay_state,
                                                    VoiceChatState voice_chat_state) {
  // Both texts are converted before the entity is created, so one that is too long throws while
  // the frame is still unchanged.
  const PlayerController controller{player, player_type, String36(account_id)};
  const Overlay overlay{overlay_state, String128(display_name)};
  const EntityRef entity = frame.Create(frame.Asset(frame.GetSingleton<PlayerControllerEntitySpawner>()));

  frame.Set(entity, controller);
  frame.Add(entity, Avatar{avatar_state});
  frame.Add(entity, overlay);
  frame.Add(entity, VoiceChat{.Value = voice_chat_state});

  // Announced only after all four components are in place, so that whoever handles the signal
  // finds a complete controller.
  frame.Signals.OnPlayerControllerUpdated(entity, controller, player_join_mode);
  frame.Events.PlayerControllerCreated(player, entity, controller);
  frame.Events.LocalPlayerControllerCreated(player, entity, controller);
  // This is the value built above; a change that a signal handler makes to the component doesn't
  // show in it.
  return {entity, controller};
}

std::optional<PlayerControllerEntity> TryGetLocalPlayerController(const lockstep::Frame& frame) {
  return FirstController(frame, [&](const PlayerController& each) { return frame.IsLocalPlayer(each.Player); });
}

std::optional<PlayerControllerEntity> TryGetPlayerControllerByPlayer(const lockstep::Frame& frame, PlayerRef player) {
  // Without this check, an invalid player could match a controller that has no player either.
  if (!player.IsValid()) return std::nullopt;
  return FirstController(frame, [&](const PlayerController& each) { return each.Player == player; });
}

std::optional<PlayerControllerEntity> TryGetPlayerControllerByAccountID(const lockstep::Frame& frame,
                                                                        std::string_view account_id) {
  // Converted once, ahead of the scan, so an overlong id throws even when there are no
  // controllers.
  const String36 wanted(account_id);
  return FirstController(frame, [&](const PlayerController& each) { return each.AccountID == wanted; });
}

}  // namespace PlayerControllerExtensions
}  // namespace tandemere::sim
