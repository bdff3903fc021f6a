/*
 * Runs a whole client inside a test, with a recording host, a network that the test owns, a
 * realtime service and any number of peer devices. Time passes only as engine frames run: a hook
 * in the `Window` stage moves the network, the service and the peers on by the frame's length.
 * `Join` sends the configuration if needed, posts the request, and waits for the answer and then
 * for the character. `AddPeer` builds on that, as it takes the map and the room from the client's
 * current session.
 */
#include "tests/client/TestClient.h"

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Boot/Client.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "platform/console/Console.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/setup/Game.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::testing_support {
namespace {

using namespace client;

constexpr double kJoinSeconds = 60;

/// A record that either player model accepts.
sim::RuntimePlayer RecordOf(const std::string& account_id, std::optional<Vec3> near) {
  sim::RuntimePlayer player;
  player.AccountID = player.DisplayName = account_id;
  player.AvatarState = sim::AvatarState::Fallback();
  player.OverlayState = sim::OverlayState::None();
  // Without a point to be near, the player uses the entry point and `Position` keeps its default.
  player.PlayerSpawnStrategy =
      near ? sim::PlayerSpawnStrategy::ClosestPointOnGrid : sim::PlayerSpawnStrategy::EntryPoint;
  if (near) player.Position = runner::ToFPVector3(*near);
  return player;
}

bool HasSpawned(const sim::Frame& frame, const std::string& account_id) {
  // The slot that an account was given isn't known here, so every slot is searched; those without
  // a record are passed over.
  for (int slot = 0; slot < lockstep::kMaxPlayers; ++slot) {
    const auto player = lockstep::PlayerRef::FromSlot(slot);
    const sim::RuntimePlayer* record = frame.GetPlayerData(player);
    if (!record || record->AccountID != account_id) continue;
    // A player controller is made in the very tick that takes the record.
    if (frame.RuntimeConfig.GameMode == sim::GameMode::TD2) return true;
    // In the other modes the record can be there before the character, so a matching account alone
    // isn't enough.
    if (sim::FrameExtensions::TryGetEntityByPlayer(frame, player)) return true;
  }
  return false;
}

}  // namespace

TestClient::TestClient(EngineSettings settings) : Engine(std::move(settings)) {
  // The service is listening and the network hook is in place before the engine boots, so whatever
  // connects during the boot finds both.
  StartService();
  network_step_ = Engine->At(Stage::Window, [this] { AdvanceNetwork(); });
  Compose(*Engine, Host, Network);
  Engine->Boot();
}

TestClient::~TestClient() = default;

bool TestClient::RunUntil(const std::function<bool()>& condition, double seconds) {
  const double deadline = Engine.Clock.Now() + seconds;
  // The condition is tested before the deadline, so one that already holds costs no frame, and one
  // that comes true in the last frame still counts. A timeout returns false, and callers that need
  // an error must throw it themselves.
  while (!condition()) {
    if (Engine.Clock.Now() >= deadline) return false;
    Engine.RunFrames();
  }
  return true;
}

std::string TestClient::Console(std::string_view line) {
  console::Reply reply = Resolve<console::Console>().Execute(line);
  // A command that didn't run throws with the console's own reply, so a returned text is always
  // that of a command that ran.
  if (reply.Result != console::Outcome::Ran) throw ArgumentError(Format("{0}: {1}", line, reply.Text));
  return std::move(reply.Text);
}

// `Join` sends this with default arguments if nobody has yet. A test that needs another setting
// for custom authentication must call it before its first join.
void TestClient::Handshake(bool requires_custom_auth) {
  Host.Deliver(FBSetEngineConfigRequest{BuildType::PreDev});
  Host.Deliver(FBSetSimAppConfigRequest{kAppId, requires_custom_auth});
  configured_ = true;
}

const MapDefinition& TestClient::Map(std::string_view map_name) {
  for (const MapDefinition* map : Engine->GetScenes().Persistent().Services().ResolveAll<MapDefinition>()) {
    if (map->SceneName == map_name) return *map;
  }
  throw ArgumentError(Format("There is no map {0}.", map_name));
}

// The map's name doubles as the instance ID, so two requests for one map ask for the same
// instance.
FBJoinSpaceRequest TestClient::JoinRequest(std::string_view map_name) {
  return {
      .InstanceId = std::string(map_name), .MapId = Map(map_name).UUID, .AccountId = kAccount, .Type = SpaceType::Open};
}

void TestClient::Join(const FBJoinSpaceRequest& request, std::string request_id) {
  if (!configured_) Handshake();
  // Generated IDs count up, as in join-1 and join-2. The host keeps old messages, so an ID used
  // twice would let an earlier answer pass for the new one.
  const std::string id = request_id.empty() ? Format("join-{0}", ++joins_) : std::move(request_id);
  Host.Deliver(request, id);
  const std::string& account_id = request.AccountId.ToString();
  // In a player-controller map nobody appears without a name, which counts only once the session has the account.
  RunUntil([&] { return Resolve<ClientSystem>().AccountID() == account_id; });
  Resolve<ClientSystem>().TrySetDisplayName(account_id, account_id);

  std::optional<FBJoinSpaceResponse> answer;
  const auto is_answered = [&] {
    for (const auto& message : Host.Sent<FBJoinSpaceResponse>()) {
      if (message.Id == id) answer = message.Payload;
    }
    return answer.has_value();
  };
  if (!RunUntil(is_answered, kJoinSeconds)) throw TimeoutError("The join was not answered.");
  if (answer->Result != JoinSpaceResult::OK)
    throw InvalidOperationError(Format("The join failed: {0}", answer->ErrorMessage));
  // A successful answer doesn't yet mean that the character exists, so this also waits for it in
  // the verified frame.
  RunUntilSpawned(account_id);
}

// Needs a client that has already joined, since both the map and the room are required.
TestDevice& TestClient::AddPeer(const std::string& account_id, std::optional<Vec3> near) {
  const MapDefinition& map = Require(Resolve<SimSessionManager>().CurrentMapDefinition, "map");
  // The peer uses the client's own asset database and runtime configuration, because lockstep
  // simulations agree only when they start from the same data.
  const DeviceSetup setup{.Assets = &Resolve<runner::SimAssets>().Database(),
                          .Config = &map.RuntimeConfig,
                          .App = Resolve<ServerSettings>().AppSettings,
                          .Room = Require(Resolve<realtime::RealtimeClient>().CurrentRoom(), "room")};
  // The list holds pointers, so adding further peers doesn't move this device, and the returned
  // reference stays good while its entry remains.
  TestDevice& peer = *peers_.emplace_back(std::make_unique<TestDevice>(Network, setup, account_id));
  // Set before `Join`, so that the callback is in place whenever the game starts.
  peer.Started = [near](TestDevice& device) { device.Game().SendPlayerData(RecordOf(device.UserId(), near)); };
  peer.Join();
  // Waits for the peer in this client's frame, not in the peer's own, so on return the client can
  // see it.
  RunUntilSpawned(account_id);
  return peer;
}

// Tells the client about a participant through the host only; no device joins the room. The look
// is generated with the account ID as its seed.
void TestClient::Introduce(const std::string& account_id, const std::string& request_id) {
  const AvatarDefinition look = Resolve<AvatarGenerator>().GetSeededAvatar(account_id);
  FBParticipantsChangedRequest request;
  request.AddedParticipants.push_back(
      {account_id, account_id, {true, false}, AvatarDefinition::ToFBAvatarAppearance(look)});
  Host.Deliver(request, request_id);
}

void TestClient::RunUntilSpawned(const std::string& account_id) {
  if (!RunUntil([&] { return HasSpawned(Verified(), account_id); })) {
    throw TimeoutError(Format("The player {0} did not appear.", account_id));
  }
}

Scene& TestClient::MapScene() {
  const MapDefinition& map = Require(Resolve<SimSessionManager>().CurrentMapDefinition, "map");
  return Require(Engine->GetScenes().Find(map.SceneName), "map scene");
}

const sim::Frame& TestClient::Verified() const {
  return Require(_SimRunnerExtensions::TryGetVerifiedFrame(_SimRunnerExtensions::TryGetSimGame()), "verified frame");
}

void TestClient::StartService(realtime::ServiceConfig config) {
  // The old service is gone before the new one tries to listen on the same network. `TryListen`
  // may leave none, which `AdvanceNetwork` allows for.
  StopService();
  service_ = realtime::RealtimeService::TryListen(Network, std::move(config));
}

// From here on the network and the peers still advance, but nothing serves them until
// `StartService` is called again.
void TestClient::StopService() { service_.reset(); }

void TestClient::AdvanceNetwork() {
  const auto elapsed =
      std::chrono::round<realtime::Time>(std::chrono::duration<double>(Engine->Time().Unscaled().Delta));
  // The network moves first, so the service and then the peers work at the new time. The unscaled
  // delta keeps network time independent of the engine's time scale.
  Network.Advance(elapsed);
  if (service_) service_->Update();
  for (const auto& peer : peers_) peer->Update(elapsed);
}

}  // namespace tandemere::testing_support
