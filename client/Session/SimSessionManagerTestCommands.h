#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::realtime {
class RealtimeClient;
}

namespace tandemere::client {

class ILocalAccount;
class IRandomAppearance;
class KestryBridgeSystem;
class ServerSettings;
class SimAppContainer;
class SimSessionManager;
struct MapDefinition;

/// The console's session.* commands, which drive the session by faking the host's messages. Maps go by scene name.
class SimSessionManagerTestCommands final : public Component {
 public:
  static void Describe(Fields<SimSessionManagerTestCommands>& fields);

  /// A join as the local account, or else as a new one; by default of the room named like the map. Nothing, with a
  /// warning, when there is no such map in that mode.
  std::optional<FBJoinSpaceRequest> TryBuildJoinSpaceRequest(const std::string& map_name, sim::GameMode game_mode,
                                                             std::optional<std::string> room_id = {},
                                                             bool home_space = false) const;
  void CMD_API_JoinSpace(const std::string& map_name, sim::GameMode game_mode, std::optional<std::string> room_id = {},
                         bool home_space = false);
  /// Fakes both requests of the handshake.
  void CMD_API_SetBuildType(BuildType build_type);
  /// Throws when the mode has no map.
  const std::string& RandomMapName(sim::GameMode game_mode) const;

 private:
  void OnCreate() override;
  void OnDestroy() override { commands_.Reset(); }
  void RegisterJoinCommands();

  void CMD_API_JoinNext();
  void CMD_API_JoinFriend(const std::string& map_name, sim::GameMode game_mode, std::optional<std::string> room_id,
                          std::optional<std::string> friend_id);
  void CMD_API_JoinParty(const std::string& map_name, sim::GameMode game_mode, std::optional<std::string> room_id,
                         std::optional<std::string> party_id);
  void CMD_API_JoinClub(std::optional<std::string> display_name, std::optional<std::string> emoji_logo);
  void CMD_API_DumpMaps() const;
  void CMD_API_Where() const;
  void CMD_API_MockKestryToken();

  SimSessionManager* session_ = nullptr;
  std::vector<MapDefinition*> maps_;
  KestryBridgeSystem* bridge_ = nullptr;
  ILocalAccount* local_account_ = nullptr;
  realtime::RealtimeClient* client_ = nullptr;
  IRandomAppearance* random_appearance_ = nullptr;
  SimAppContainer* sim_app_container_ = nullptr;
  ServerSettings* server_settings_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
