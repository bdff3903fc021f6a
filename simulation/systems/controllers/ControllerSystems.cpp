/*
 * Carries controllers from a player's record to their removal. A valid record creates or updates a
 * controller, and the signal for an update leads to queuing, spawning or taking away its entity. A
 * disconnect only clears the controller's Player, so the account can claim it again later.
 * Meanwhile other systems copy input, execute commands and keep the voice and presentation data
 * current. Signals reach other simulation systems, whereas events report the same changes outward.
 */
#include "simulation/systems/controllers/ControllerSystems.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "simulation/model/Commands.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {

namespace {

void SpawnFor(Frame& frame, PlayerControllerRef controller, const EntityPrototype& prototype) {
  // The player is looked up through the controller, because the queue holds controllers and not
  // players.
  const PlayerRef player = controller.GetPlayer(frame);
  const EntityRef entity = frame.Create(prototype);
  // PresentationStateSystem handles the signal below, so the entity must be complete, with its
  // controller reference, by then.
  frame.Add(entity, controller);
  frame.Signals.OnPlayerControlledEntitySpawned(entity, controller);
  frame.Events.PlayerControlledEntitySpawned(player, entity, controller);
  frame.Events.LocalPlayerControlledEntitySpawned(player, entity, controller);
}

}  // namespace

void PlayerControlledEntitySystem::OnPlayerControllerCreated(Frame&, EntityRef, PlayerController, PlayerJoinMode) {}

void PlayerControlledEntitySystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                             PlayerController player_controller,
                                                             PlayerJoinMode player_join_mode) {
  const std::optional<EntityRef> controlled = player_controller.TryGetControlledEntity(frame);
  switch (player_join_mode) {
    case PlayerJoinMode::SpawnControlledEntity:
      // Joining again or sending new data while an entity is controlled leaves that entity as it
      // is.
      if (const auto* const spawner = frame.TryGetSingleton<PlayerControlledEntitySpawner>(); spawner && !controlled) {
        frame.Resolve(spawner->PlayerControllerQueue).Add(player_controller_entity);
      }
      return;
    case PlayerJoinMode::Spectator:
      // Removal goes through Destroy, so that DestroyPlayerControllerSystem can announce the
      // despawn while the entity still has its components.
      if (controlled) frame.Add<Destroy>(*controlled);
      return;
  }
  // OnPlayerDataSet refuses unknown modes with IsKnown before it raises the signal, so a player's
  // record doesn't lead here.
  throw core::OutOfRangeError("playerJoinMode is out of range");
}

bool HasPlayerControlledEntityToSpawnDecision::Decide(lockstep::Frame& frame, EntityRef entity,
                                                      const AIContext&) const {
  // A second spawner, which any peer can create, gets the machine but not the singleton.
  const auto* const spawner = frame.TryGet<PlayerControlledEntitySpawner>(entity);
  return spawner && !frame.Elements(spawner->PlayerControllerQueue).empty();
}

void SpawnPlayerControlledEntitiesAction::Update(lockstep::Frame& frame, EntityRef entity,
                                                 const AIContext& ai_context) const {
  const auto* const prototype = frame.FindAsset(PlayerControlledEntityPrototype.Resolve(frame, entity, ai_context));
  // This is a handle to the frame's list and not a copy, so the removals below change the stored
  // queue.
  const auto queue = frame.Resolve(frame.Get<PlayerControlledEntitySpawner>(entity).PlayerControllerQueue);
  // Each leaves the queue first, so that a spawn which fails for lack of room doesn't repeat the ones before it.
  while (!queue.IsEmpty()) {
    const EntityRef controller = queue[0];
    queue.RemoveAt(0);
    // The entry may outlive its controller, hence the check for the component.
    if (prototype && frame.Has<PlayerController>(controller)) SpawnFor(Frame::Of(frame), {controller}, *prototype);
  }
}

namespace {

using namespace PlayerControllerExtensions;

constexpr std::string_view kOrigin = "_PlayerDataSetSystem::OnPlayerDataSet: ";

template <class... Arguments>
void LogError(std::string_view pattern, const Arguments&... arguments) {
  Log::Error("{0}{1}", kOrigin, core::Format(pattern, arguments...));
}

/// Logs, and answers with, what is wrong with a text that has to fit a `Stored`.
template <class Stored>
std::optional<PlayerJoinError> CheckText(PlayerRef player, std::string_view field,
                                         const std::optional<std::string>& text, PlayerJoinError if_empty,
                                         PlayerJoinError if_too_long) {
  // The null test has to come first, as the later checks read the text.
  if (!text || text->empty()) {
    LogError("{0} sending null or empty {1}.", player, field);
    return if_empty;
  }
  // Whether a text fits depends on the stored type, so the account id is measured against String36
  // and the display name against String128.
  if (!Stored::Fits(*text)) {
    LogError("{0} sending too long {1}.", player, field);
    return if_too_long;
  }
  return std::nullopt;
}

void LogDuplicate(PlayerRef holder, std::string_view account_id, PlayerRef sender) {
  LogError("{0} already has {1} {2} that {3} is providing.", holder, "AccountID", account_id, sender);
}

/// A slot keeps its last record after a disconnect, which must not stop the same user from returning on another slot.
bool IsProvidedByAnotherPlayer(const Frame& frame, PlayerRef player, const std::string& account_id) {
  bool provided = false;
  for (int slot = 0; slot < frame.PlayerCount(); ++slot) {
    const PlayerRef other = PlayerRef::FromSlot(slot);
    // The sender's own slot is skipped, or sending the same record twice would count as a
    // duplicate.
    if (other == player || !frame.IsPlayerConnected(other)) continue;
    const RuntimePlayer* const record = frame.GetPlayerData(other);
    if (!record || record->AccountID != account_id) continue;
    LogDuplicate(other, account_id, player);
    // The loop goes on after a match, so that each conflicting slot gets its own log line.
    provided = true;
  }
  return provided;
}

/// Keeps account ids unique: another controller's id is free only to take that controller over, which needs it to be an
/// orphan and the player to have none yet.
bool IsHeldByAnotherController(const Frame& frame, PlayerRef player, const std::string& account_id) {
  const auto holder = TryGetPlayerControllerByAccountID(frame, account_id);
  // An id that nobody holds, or that the player's own controller holds, is free.
  if (!holder || holder->Controller.Player == player) return false;
  const bool orphaned = holder->Controller.PlayerType == PlayerType::Human && !holder->Controller.Player.IsValid();
  // If "ann" belongs to an orphan, a newcomer without a controller may claim it. A player who
  // already has one is refused, since two controllers would then share the id.
  if (orphaned && !TryGetPlayerControllerByPlayer(frame, player)) return false;
  LogDuplicate(holder->Controller.Player, account_id, player);
  return true;
}

// Returns the first problem found, or nothing if the record can be used. After success AccountID
// and DisplayName are known to hold a value, and the callers dereference them on that ground.
std::optional<PlayerJoinError> Validate(const Frame& frame, PlayerRef player, const RuntimePlayer& record) {
  using enum PlayerJoinError;
  if (const auto error =
          CheckText<String36>(player, "AccountID", record.AccountID, NullOrEmptyAccountID, InvalidLengthAccountID)) {
    return error;
  }
  if (const auto error = CheckText<String128>(player, "DisplayName", record.DisplayName, NullOrEmptyDisplayName,
                                              InvalidLengthDisplayName)) {
    return error;
  }
  // A default AvatarState counts as one that was never filled in.
  if (record.AvatarState == AvatarState()) {
    LogError("{0} sending invalid {1}.", player, "AvatarState");
    return InvalidAvatarState;
  }
  // Connected players' records are compared as well as controllers, because a slot may have sent
  // its record without having a controller with that id.
  if (IsProvidedByAnotherPlayer(frame, player, *record.AccountID) ||
      IsHeldByAnotherController(frame, player, *record.AccountID)) {
    return DuplicateAccountID;
  }
  return std::nullopt;
}

bool IsKnown(PlayerJoinMode mode) {
  return mode == PlayerJoinMode::SpawnControlledEntity || mode == PlayerJoinMode::Spectator;
}

// Serves both a player who sends new data and one who takes over an orphan. The record must have
// passed Validate, and the entity needs Avatar, Overlay and VoiceChat besides its controller.
void UpdateController(Frame& frame, EntityRef entity, PlayerRef player, const RuntimePlayer& record) {
  PlayerController& controller = frame.Get<PlayerController>(entity);
  const String36 account_id(record.AccountID);
  // Only a player changing the id of their own controller gets here with a difference; an orphan
  // was found by this very id.
  if (controller.AccountID != account_id) {
    Log::Warning("{0}{1} updating {2} from {3} to {4}", kOrigin, player, "AccountID", controller.AccountID.ToString(),
                 *record.AccountID);
  }
  controller.AccountID = account_id;
  // For an orphan this is the step that gives it a player again.
  controller.Player = player;
  frame.Get<Avatar>(entity).Value = record.AvatarState;
  frame.Get<Overlay>(entity) = {record.OverlayState, String128(record.DisplayName)};
  frame.Get<VoiceChat>(entity).Value = record.VoiceChatState;

  // Raised after the fields are written, so handlers that read the entity's components see the new
  // values.
  frame.Signals.OnPlayerControllerUpdated(entity, controller, record.PlayerJoinMode);
  frame.Events.PlayerControllerUpdated(player, entity, controller);
  frame.Events.LocalPlayerControllerUpdated(player, entity, controller);
}

}  // namespace

void _PlayerDataSetSystem::OnPlayerDataSet(Frame& frame, PlayerRef player) {
  const RuntimePlayer& record = *frame.GetPlayerData(player);
  if (const auto error = Validate(frame, player, record)) {
    // The sender is told the reason, and their existing controller keeps its old data.
    frame.Events.InvalidPlayerDataSent(player, *error);
    return;
  }
  // No refusal code exists for this one, and no client of ours sends it.
  if (!IsKnown(record.PlayerJoinMode)) return LogError("{0} sending invalid {1}.", player, "PlayerJoinMode");

  // The player's own controller goes before the account's, so a changed id updates it in place.
  // Looking up the account first would miss it and create a second controller.
  auto existing = TryGetPlayerControllerByPlayer(frame, player);
  // Validate let this id through for a player without a controller, so whatever is found here is
  // an orphan.
  if (!existing) existing = TryGetPlayerControllerByAccountID(frame, *record.AccountID);
  if (existing) return UpdateController(frame, existing->Entity, player, record);
  CreatePlayerControllerEntity(frame, record.PlayerJoinMode, player, PlayerType::Human, *record.AccountID,
                               *record.DisplayName, record.AvatarState, record.OverlayState, record.VoiceChatState);
}

void _PlayerDisconnectedSystem::OnPlayerDisconnected(Frame& frame, PlayerRef player) {
  if (const auto own = TryGetPlayerControllerByPlayer(frame, player)) {
    // AccountID stays, which is how the returning player finds the controller. The controlled
    // entity isn't touched either.
    frame.Get<PlayerController>(own->Entity).Player = PlayerRef::None;
  }
}

void _CommandsExtensions::ProcessCommand(Frame& frame, EntityRef player_controller_entity,
                                         const PlayerController& player_controller) {
  ExecuteAll<_IExecuteCommand>(frame.GetPlayerCommand(player_controller.Player), frame, player_controller_entity,
                               player_controller);
}

void _PlayerCommandsSystem::Update(Frame& frame, EntityRef entity, PlayerController& controller) {
  // An orphan has no slot from which a command could be fetched.
  if (controller.Player.IsValid()) _CommandsExtensions::ProcessCommand(frame, entity, controller);
}

// Passes the destruction on to the controlled entity as soon as the controller is marked, so the
// entity doesn't outlive its controller.
void DestroyPlayerControllerSystem::OnAdded(Frame& frame, EntityRef entity, Destroy&) {
  const auto* const controller = frame.TryGet<PlayerController>(entity);
  if (!controller) return;
  if (const auto controlled = controller->TryGetControlledEntity(frame)) frame.Add<Destroy>(*controlled);
}

// Announces each marked entity as either a controller or a controlled entity; others with Destroy
// are passed over. The components are still present, so handlers can read them.
void DestroyPlayerControllerSystem::Update(Frame& frame, EntityRef entity, Destroy&) {
  if (const auto* const controller = frame.TryGet<PlayerController>(entity)) {
    frame.Signals.OnPlayerControllerDestroyed(entity, *controller);
    frame.Events.PlayerControllerDestroyed(controller->Player, entity, *controller);
    frame.Events.LocalPlayerControllerDestroyed(controller->Player, entity, *controller);
  } else if (const auto* const reference = frame.TryGet<PlayerControllerRef>(entity)) {
    const PlayerRef player = reference->GetPlayer(frame);
    frame.Signals.OnPlayerControlledEntityDespawned(entity, *reference);
    frame.Events.PlayerControlledEntityDespawned(player, entity, *reference);
    frame.Events.LocalPlayerControlledEntityDespawned(player, entity, *reference);
  }
}

void PlayerControllerInputSystem::Update(Frame& frame, EntityRef entity, PlayerController& controller) {
  const PlayerRef player = controller.Player;
  // An orphan gets an empty input on each update. Otherwise the last one would stay, and a stick
  // held at the moment of disconnecting would keep its value.
  frame.Set(entity, PlayerInput{player.IsValid() ? frame.GetPlayerInput(player.Slot()) : Input{}});
}

void PresentationStateSystem::OnPlayerControlledEntitySpawned(Frame& frame, EntityRef entity,
                                                              PlayerControllerRef player_controller_ref) {
  // Before asking for the viewer: the frame must come out the same on a device that has none.
  frame.Set(entity, PresentationID(entity.Index));
  const auto viewer = PlayerControllerExtensions::TryGetLocalPlayerController(frame);
  // The event is only for a local viewer, and the frame was already changed above.
  if (!viewer) return;
  frame.Events.PresentationStateCreated(
      entity.Index, frame.Get<PresentationFrame>(entity).Value,
      PresentationExtensions::GetPresentationState(frame, player_controller_ref.Value, viewer->Entity));
}

void PresentationStateSystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                        PlayerController, PlayerJoinMode player_join_mode) {
  // PlayerControlledEntitySystem takes a spectator's entity away, so there is no state to refresh
  // for it.
  if (player_join_mode == PlayerJoinMode::Spectator) return;
  PresentationExtensions::RaisePresentationStateUpdated(frame, player_controller_entity);
}

void PresentationStateSystem::OnPlayerControlledEntityDespawned(Frame& frame, EntityRef entity, PlayerControllerRef) {
  // Uses the stored id, the same entity index that was sent when the state was created.
  frame.Events.PresentationStateDestroyed(frame.Get<PresentationID>(entity).Value);
}

void UpdatePresentationFrameSystem::Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning,
                                           CharacterPhysicsInput& steering, PhysicsBody3D& body,
                                           PresentationFrame& presentation, Transform3D& transform) {
  // The stick is laid out on the ground plane and scaled to a speed: (0, 0.5) with a MovementSpeed
  // of 4 gives (0, 0, 2). Velocity is the body's actual motion, which may differ.
  presentation.Value = {.Joystick = FPVector3::FromXZ(steering.JoystickDirection) * frame.Asset(tuning).MovementSpeed,
                        .Velocity = body.Velocity,
                        .Transform = transform};
}

void VoiceChatInputSystem::Update(Frame&, EntityRef, PlayerInput& input, VoiceChat& voice) {
  // Both are required, so holding the button with the microphone off doesn't count as speaking.
  voice.IsSpeaking = voice.Value.MicrophoneEnabled && input.Value.ReservedButton0.IsDown();
}

// Drops muted entries whose entity no longer exists whenever the owner's controller is updated.
void ResyncMutedPlayersSystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                         PlayerController, PlayerJoinMode) {
  const auto muted = frame.Resolve(frame.Get<VoiceChat>(player_controller_entity).MutedPlayers);
  // Goes backwards because RemoveAt moves later entries down. With [a, gone, gone, b], removing
  // index 1 on the way up would put the second gone at 1 and step past it.
  for (int index = muted.Count() - 1; index >= 0; --index) {
    if (!frame.Exists(muted[index])) muted.RemoveAt(index);
  }
}

// Removes the departing controller from the lists of all who muted it, so the lists don't keep a
// reference to it.
void ResyncMutedPlayersSystem::OnPlayerControllerDestroyed(Frame& frame, EntityRef player_controller_entity,
                                                           PlayerController) {
  for (const auto [entity, voice] : frame.Filter<VoiceChat>()) {
    frame.Resolve(voice.MutedPlayers).Remove(player_controller_entity);
  }
}

}  // namespace tandemere::sim
