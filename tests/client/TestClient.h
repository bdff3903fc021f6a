#pragma once

#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/SeededNetwork.h"
#include "tests/client/RecordingHost.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::realtime {
class RealtimeService;
}

namespace tandemere::client {
struct MapDefinition;
}

namespace tandemere::sim {
class Frame;
}

namespace tandemere::testing_support {

class TestDevice;

/// The whole client with its shipped content, booted inside the test's process on a manual clock. The real service runs
/// beside it over a seeded network, and both advance with the engine's frames.
///
///     TestClient client;
///     client.Join("Forest_Large");
///     TestDevice& bo = client.AddPeer("bo");  // Needs tests/sessions/TestDevice.h.
class TestClient {
 public:
  static constexpr char kAccount[] = "me";
  static constexpr char kAppId[] = "test";

  explicit TestClient(engine::EngineSettings settings = {});
  ~TestClient();

  /// A service of the root container.
  template <class T>
  T& Resolve() {
    return Engine->GetScenes().Persistent().Services().Resolve<T>();
  }
  /// A service of the joined map's container, or of the root.
  template <class T>
  T& ResolveInMap() {
    return MapScene().Services().Resolve<T>();
  }

  /// Runs frames of 1/60 s until the condition holds, and answers whether it did within that much time.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
  /// Runs a developer console line, and returns its reply. Throws when it is refused or fails.
  std::string Console(std::string_view line);

  /// Joins a map by its scene's name, as `kAccount`, and runs until the local player has appeared. Throws otherwise.
  void Join(std::string_view map_name) { Join(JoinRequest(map_name)); }
  /// The host's request carries `request_id`, or else one of its own.
  void Join(const client::FBJoinSpaceRequest& request, std::string request_id = {});
  /// Another player in the joined space, whom a test steers; runs until they have appeared. They have no client, so
  /// they send only their record. They enter on the free cell closest to `near`, or else at an entry point.
  TestDevice& AddPeer(const std::string& account_id, std::optional<engine::Vec3> near = std::nullopt);
  /// Queues the host's word of an account's name, which is its id, and look. Without it a player has no avatar, and is
  /// reported in the log after some seconds. The host's request carries `request_id`.
  void Introduce(const std::string& account_id, const std::string& request_id = "request");

  /// A join of an open space that is named like the map, to be changed before it is sent.
  client::FBJoinSpaceRequest JoinRequest(std::string_view map_name);
  /// Queues the two configuration requests, as Join does the first time.
  void Handshake(bool requires_custom_auth = false);
  const client::MapDefinition& Map(std::string_view map_name);

  // These throw outside a space.
  engine::Scene& MapScene();
  const sim::Frame& Verified() const;

  /// Replaces the service, which drops everyone.
  void StartService(realtime::ServiceConfig config = {});
  void StopService();

  RecordingHost Host;
  /// A perfect link, until the test sets conditions.
  realtime::SeededNetwork Network{1};
  TestEngine Engine;

 private:
  void AdvanceNetwork();
  void RunUntilSpawned(const std::string& account_id);

  std::unique_ptr<realtime::RealtimeService> service_;
  std::vector<std::unique_ptr<TestDevice>> peers_;
  core::Subscription network_step_;
  bool configured_ = false;
  int joins_ = 0;
};

}  // namespace tandemere::testing_support
