/*
 * Builds the local player's record and sends it to the simulation each time a game starts or
 * resyncs. A single coroutine does the work: it waits for a running session and a map that
 * supplies a character prototype, chooses the spawn, waits for the connection and then sends.
 * Starting it again stops the one before. The map's scene config opens and closes this gate by
 * setting and clearing the prototype, and a message about parties cuts short the wait for a
 * party's circle.
 */
#include "client/Avatars/PlayerDataSync/PlayerDataSyncSystem.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/session/Session.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

/// Seconds.
constexpr double kPartyJoinTimeout = 5;
// With the timeout above this gives up to five lookups after the first, at 1, 2, 3, 4 and 5
// seconds.
constexpr double kPartyLookupInterval = 1;

// The record holds its rotation as Euler angles in the simulation's own number type, so the
// quaternion is converted here.
void SpawnNear(sim::RuntimePlayer& player, const lockstep::FPVector3& position, Quat rotation) {
  player.PlayerSpawnStrategy = sim::PlayerSpawnStrategy::ClosestPointOnGrid;
  player.Position = position;
  player.RotationEuler = runner::ToFPVector3(EulerAngles(rotation));
}

// Null when no character belongs to the account. A missing id equals no string, so it finds
// nothing either. The pointer leads into the frame, so read it before the caller suspends.
const lockstep::Transform3D* FindCharacter(const lockstep::Frame& frame, const std::optional<std::string>& account_id) {
  for (const auto& [entity, info, transform] : frame.Filter<sim::PlayerInfo, lockstep::Transform3D>()) {
    if (info.AccountID.ToString() == account_id) return &transform;
  }
  return nullptr;
}

}  // namespace

void PlayerDataSyncSystem::Describe(Fields<PlayerDataSyncSystem>& fields) {
  fields.Injected(&PlayerDataSyncSystem::local_user_data_manager_);
  fields.Injected(&PlayerDataSyncSystem::bridge_system_);
  fields.Injected(&PlayerDataSyncSystem::client_);
  fields.Injected(&PlayerDataSyncSystem::sim_session_manager_);
  fields.Injected(&PlayerDataSyncSystem::callbacks_);
}

void PlayerDataSyncSystem::Initialize() {
  const auto send = [this](const auto& callback) { Resend(*callback.Game); };
  subscriptions_ += callbacks_->Subscribe<runner::GameStartedCallback>(send);
  subscriptions_ += callbacks_->Subscribe<runner::GameResyncedCallback>(send);
  // The routine keeps a reference to the game across its waits, so it has to end before the game
  // does.
  subscriptions_ +=
      callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto&) { Stop(send_player_data_routine_); });
  // The party cache answers this message.
  subscriptions_ += bridge_system_->SubscribeToTask<FBBreakoutPartiesChangedRequest>(
      [this](const auto&, const RequestId&) { waiting_for_parties_changed_message_ = false; });
}

void PlayerDataSyncSystem::Resend(lockstep::SimGame& game) {
  // Without this, an older routine that is still waiting would send a second record after the new
  // one.
  Stop(send_player_data_routine_);
  send_player_data_routine_ = Start(SendPlayerData(game));
}

// The first wait has no deadline: in a map that sets no prototype the routine stays there until it
// is stopped.
Task<> PlayerDataSyncSystem::SendPlayerData(lockstep::SimGame& game) {
  while (!game.Session().IsRunning() || !PlayerEntityPrototype.IsValid()) co_await NextFrame();

  sim::RuntimePlayer player;
  // Read only after the wait, so an account id that arrived in the meantime is used. An empty one
  // is logged and sent all the same.
  player.AccountID = local_user_data_manager_->LocalAccountID();
  if (player.AccountID->empty()) TD_LOG_FORCE(LogType::Error, "Local player has no account ID set.");
  co_await ChooseSpawn(game, player);

  // Offline play has no connection to wait for. This comes after the choice of spawn, which may
  // itself have taken seconds.
  while (client_->State() == realtime::ClientState::Disconnected && !sim_session_manager_->OfflineMode)
    co_await NextFrame();

  // A wrong count is only logged; the record goes out anyway.
  if (const size_t count = game.GetLocalPlayers().size(); count != 1) {
    TD_LOG_FORCE(LogType::Error, "We have {0} local players, but Tandemere only supports 1!", count);
  }
  game.SendPlayerData(player);
}

Task<> PlayerDataSyncSystem::ChooseSpawn(const lockstep::SimGame& game, sim::RuntimePlayer& player) {
  // A copy, because `CurrentSpawnParameters` can be replaced while the wait for a party is
  // suspended.
  const SpawnParameters target = CurrentSpawnParameters;
  // The fallback for each case below: a user who is not in the game, or a party without a circle,
  // leaves the entry point in place.
  player.PlayerSpawnStrategy = sim::PlayerSpawnStrategy::EntryPoint;
  if (target.SpawnType == SpawnType::NearPosition) {
    SpawnNear(player, runner::ToFPVector3(target.TargetPosition), target.TargetRotation);
  } else if (target.SpawnType == SpawnType::NearUser) {
    const lockstep::Transform3D* other = FindCharacter(*game.Frames().Verified, target.TargetID);
    if (other) SpawnNear(player, other->Position, runner::ToQuat(other->Rotation));
  } else if (target.SpawnType == SpawnType::NearParty) {
    const std::string party_id = target.TargetID.value_or("");
    const std::optional<Vec3> circle = co_await WaitForParty(party_id);
    if (!circle) co_return;
    SpawnNear(player, runner::ToFPVector3(*circle), kIdentity);
    // Set only once the circle is found, so a wait that fails sends a record without a party.
    player.PartyID = party_id;
  }
}

// Waits in two stages of up to five seconds each, first for the map's manager and then for the
// party's circle, so it can take about ten seconds. The id is taken by value, since it must last
// across the suspensions.
Task<std::optional<Vec3>> PlayerDataSyncSystem::WaitForParty(std::string party_id) {
  const auto now = [this] { return Time().Scaled().Now; };
  // Checks the manager at every lookup, as a map may withdraw it during the wait.
  const auto look_up = [&] { return party_manager_ ? party_manager_->FindPartyPosition(party_id) : std::nullopt; };

  // The manager comes with its map, and some maps have none.
  const double manager_deadline = now() + kPartyJoinTimeout;
  while (!party_manager_ && now() < manager_deadline) co_await NextFrame();
  if (!party_manager_) co_return std::nullopt;

  std::optional<Vec3> circle = look_up();
  // Set only now, so a message that came during the wait for the manager does not end this one.
  waiting_for_parties_changed_message_ = true;
  // Counted and not timed, since rounding can leave five waits of a second just short of five seconds.
  for (double waited = 0; waited < kPartyJoinTimeout; waited += kPartyLookupInterval) {
    // Tested after a lookup and before the next delay. A message at 2.5 seconds therefore still
    // allows the lookup at 3 seconds, and the loop ends right after it, with or without a circle.
    if (circle || !waiting_for_parties_changed_message_) break;
    co_await Delay(kPartyLookupInterval);
    circle = look_up();
  }
  co_return circle;
}

namespace {

using PrototypeRef = lockstep::AssetRef<lockstep::EntityPrototype>;

/// Lets the local player's record go out for as long as its map is open.
class PlayerDataSceneConfig final : public Component {
 public:
  static void Describe(Fields<PlayerDataSceneConfig>& fields) {
    fields.Injected(&PlayerDataSceneConfig::player_data_sync_system_);
    fields.Injected(&PlayerDataSceneConfig::player_entity_prototype_);
  }

 private:
  void OnCreate() override { player_data_sync_system_->PlayerEntityPrototype = *player_entity_prototype_; }
  void OnDestroy() override {
    // The system may be gone before this component. Clearing the prototype makes later sends wait
    // until another map sets its own.
    if (player_data_sync_system_) player_data_sync_system_->PlayerEntityPrototype = {};
  }

  Handle<PlayerDataSyncSystem> player_data_sync_system_;
  PrototypeRef* player_entity_prototype_ = nullptr;
};

class PlayerDataSceneConfigInstaller final : public Installer {
 public:
  static void Describe(Fields<PlayerDataSceneConfigInstaller>& fields) {
    fields.Required("playerEntityPrototype", &PlayerDataSceneConfigInstaller::player_entity_prototype_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Binds the address of the installer's own field, so the installer must still exist when the
    // config reads it.
    container.Bind<PrototypeRef>().FromInstance(&player_entity_prototype_);
    // Eager, because its whole effect lies in being created and destroyed.
    container.Bind<PlayerDataSceneConfig>().Eager();
  }

  PrototypeRef player_entity_prototype_;
};

class PlayerDataSyncSystemInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    // Eager, so that it is subscribed before a game starts. The join code reaches the same
    // instance through `IJoinSpawn`.
    container.Bind<PlayerDataSyncSystem>().WithInterfaces<IJoinSpawn>().Eager();
  }
};

}  // namespace

// The installers sit in an unnamed namespace, so other sources can register them only through this
// function.
void RegisterPlayerDataSync(Engine& engine) {
  engine.Register<PlayerDataSceneConfigInstaller, PlayerDataSyncSystemInstaller>();
}

}  // namespace tandemere::client
