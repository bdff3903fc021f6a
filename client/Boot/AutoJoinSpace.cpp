#include <memory>
#include <string>
#include <vector>

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"
#include "client/Avatars/presentation-layer/ContentService.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Session/CmdLine/CmdLineSystem.h"
#include "client/Session/SimSessionManagerTestCommands.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/text/Font.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

constexpr std::string_view kCatalogFilename = "catalog.json";
constexpr int kTargetFrameRate = 30;

}  // namespace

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

void AutoJoinSpace::Describe(Fields<AutoJoinSpace>& fields) {
  fields.Required("mapIDCmdLineArg", &AutoJoinSpace::map_id_arg_);
  fields.Required("roomIDCmdLineArg", &AutoJoinSpace::room_id_arg_);
  fields.Required("accountIDCmdLineArg", &AutoJoinSpace::account_id_arg_);
  fields.Required("gameModeArg", &AutoJoinSpace::game_mode_arg_);
  fields.Authored("mapID", &AutoJoinSpace::map_id_);
  fields.Authored("roomID", &AutoJoinSpace::room_id_);
  fields.Authored("accountID", &AutoJoinSpace::account_id_);
  fields.Authored("gameMode", &AutoJoinSpace::game_mode_);
  fields.Authored("homeSpace", &AutoJoinSpace::home_space_);
  fields.Authored("buildType", &AutoJoinSpace::build_type_);
  fields.Authored("platforms", &AutoJoinSpace::platforms_);
  fields.Required("baseFont", &AutoJoinSpace::base_font_);
  fields.Injected(&AutoJoinSpace::cmd_line_);
  fields.Injected(&AutoJoinSpace::local_user_data_manager_);
  fields.Injected(&AutoJoinSpace::client_system_);
  fields.Injected(&AutoJoinSpace::commands_);
}

void AutoJoinSpace::OnStart() {
  InitializeContent();
  GetEngine().TargetFrameRate = kTargetFrameRate;
  if (std::ranges::find(platforms_, GetEngine().Settings().Platform) == platforms_.end()) return;

  ReadCommandLine();
  commands_->CMD_API_SetBuildType(build_type_);
  TakeAccount();
  if (map_id_.empty()) map_id_ = commands_->RandomMapName(game_mode_);
  if (room_id_.empty()) room_id_ = Guid::New().ToString();
  commands_->CMD_API_JoinSpace(map_id_, game_mode_, room_id_, home_space_);
}

void AutoJoinSpace::InitializeContent() {
  ContentService::InitializeContentService(Format("{0}/{1}", GetEngine().Settings().Platform, kCatalogFilename));
  ContentService::FloodLoad();
  const FontSkin* skin = ContentService::LoadOverlayStateContent(TuvletOverlayState::Fallback()).OverheadTextFontSkin;
  for (const std::shared_ptr<Font>& fallback : Require(skin, "font skin").FallbackFonts) {
    // The skin has added them itself where its base font is this one.
    if (std::ranges::count(base_font_->Fallbacks(), fallback.get()) == 0) base_font_->AddFallback(*fallback);
  }
}

void AutoJoinSpace::ReadCommandLine() {
  const auto given = [this](const CmdLineArg& arg) { return cmd_line_->TryGetValue<std::string>(arg).value_or(""); };
  if (map_id_.empty()) map_id_ = given(*map_id_arg_);
  if (room_id_.empty()) room_id_ = given(*room_id_arg_);
  if (account_id_.empty()) account_id_ = given(*account_id_arg_);
  game_mode_ = ParseEnum<sim::GameMode>(given(*game_mode_arg_)).value_or(game_mode_);
}

void AutoJoinSpace::TakeAccount() {
  if (account_id_.empty()) account_id_ = Guid::New().ToString();
  local_user_data_manager_->SetAccountID(account_id_);
  client_system_->TrySetAccountID(account_id_);
  ClientSystemExtensions::TrySetRandomDisplayName(*client_system_, account_id_);
}

void RegisterBoot(Engine& engine) { engine.Register<AutoJoinSpace>(); }

}  // namespace tandemere::client
