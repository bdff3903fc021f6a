#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Session/CmdLine/CmdLineSystem.h"
#include "platform/engine/scene/EngineSettings.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::engine {
class Font;
}

namespace tandemere::client {

class ClientSystem;
class CmdLineSystem;
class LocalUserDataManager;
class SimSessionManagerTestCommands;

/// Starts the content service and, on the platforms that run without a host app, plays the host's part in a first
/// join. The command line fills in the map, room and account that the scene leaves empty.
class AutoJoinSpace final : public Component {
 public:
  static void Describe(Fields<AutoJoinSpace>& fields);

 private:
  void OnStart() override;
  void InitializeContent();
  void ReadCommandLine();
  void TakeAccount();

  std::shared_ptr<CmdLineArg> map_id_arg_;
  std::shared_ptr<CmdLineArg> room_id_arg_;
  std::shared_ptr<CmdLineArg> account_id_arg_;
  std::shared_ptr<CmdLineArg> game_mode_arg_;
  /// A scene name. Each of the three is random when it stays empty.
  std::string map_id_;
  std::string room_id_;
  std::string account_id_;
  sim::GameMode game_mode_ = sim::GameMode::Standard;
  bool home_space_ = false;
  BuildType build_type_ = BuildType::PreDev;
  std::vector<RuntimePlatform> platforms_;
  /// It gets the fallback fonts of the names above avatars.
  std::shared_ptr<Font> base_font_;

  CmdLineSystem* cmd_line_ = nullptr;
  LocalUserDataManager* local_user_data_manager_ = nullptr;
  ClientSystem* client_system_ = nullptr;
  SimSessionManagerTestCommands* commands_ = nullptr;
};

}  // namespace tandemere::client
