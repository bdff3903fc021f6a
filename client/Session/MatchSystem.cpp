/*
 * Makes one client request the match entity of the running game, with data chosen by game mode.
 * The installer picks the data while the scene's bindings are made, and MatchSystem then polls the
 * verified frame until the entity exists or this client has asked for it.
 */
#include "client/Session/MatchSystem.h"

#include "client/Session/MapDefinition.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::client {

void MatchSystemData::Describe(Fields<MatchSystemData>& fields) {
  fields.Required("gameMode", &MatchSystemData::game_mode_);
  fields.Required("matchEntityPrototype", &MatchSystemData::match_entity_prototype_);
}

// Only sends a command: the entity does not exist yet when this returns, but appears once the
// simulation has run the command.
void MatchSystemData::CreateMatchEntity(lockstep::SimGame& game) const {
  sim::CreateEntityCmd command;
  command.EntityPrototype = match_entity_prototype_;
  game.SendCommand(command);
}

void MatchSystem::OnFrame() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return;
  if (!verified->Frame.TryGetSingleton<sim::MatchDataReference>()) {
    const std::optional<lockstep::PlayerRef> first = sim::FrameExtensions::TryGetFirstValidPlayer(verified->Frame);
    // With players A and B, A being first, A sends the command and stops, while B comes back here
    // each frame until the match data shows up. Should B become the first valid player before
    // that, B asks instead.
    if (!first || !verified->Game.PlayerIsLocal(*first)) return;
    Data->CreateMatchEntity(verified->Game);
  }
  SetEnabled(false);
}

void MatchSystemInstaller::Describe(Fields<MatchSystemInstaller>& fields) {
  fields.Authored("playOfflineGameMode", &MatchSystemInstaller::PlayOfflineGameMode);
  fields.Authored("matchSystemDataAssets", &MatchSystemInstaller::match_system_data_assets_);
}

void MatchSystemInstaller::InstallBindings(Container& container) {
  const SimSessionManager* session = container.TryResolve<SimSessionManager>();
  // A missing session or map is no error: the offline mode counts then.
  const MapDefinition* map = session ? session->CurrentMapDefinition : nullptr;
  const sim::GameMode mode = map ? map->RuntimeConfig.GameMode : PlayOfflineGameMode;
  const auto data =
      std::ranges::find_if(match_system_data_assets_, [mode](const auto& it) { return it->IsGameModeSelected(mode); });
  // Without data for the mode the scene gets no MatchSystem at all.
  if (data == match_system_data_assets_.end()) return;
  container.Bind<MatchSystem>().Eager().OnInstantiated([data = *data](MatchSystem& system) { system.Data = data; });
}

}  // namespace tandemere::client
