/*
 * Registers the session commands and turns each typed join into a message that the session
 * receives as if the host had sent it. The join handlers share one path: TryBuildJoinSpaceRequest
 * looks the map up and fills in a complete request, the handler may replace single fields, and the
 * bridge's SimulateIncomingMessage hands it on. An unknown map ends that path before anything
 * reaches the bridge. The logout, build type and token commands feed the same bridge, while the
 * rest read state or act on the running game. The registrations live in commands_ until the
 * component is destroyed.
 */
#include "client/Session/SimSessionManagerTestCommands.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Session/JoinRecipients.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimApp.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/core/Text.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::client {
namespace {

using sim::GameMode;
using Commands = SimSessionManagerTestCommands;

/// A command that joins one particular map.
struct Shortcut {
  const char* Command;
  const char* Help;
  // Has to equal the SceneName of a map whose RuntimeConfig has the Mode below; otherwise the
  // command only logs a warning.
  const char* MapName;
  GameMode Mode;
};

// Each row becomes one console command in RegisterJoinCommands, so a new shortcut needs no further
// code. Two rows may share a mode, as the TD2 ones do, because the lookup goes by name and mode
// together.
constexpr Shortcut kShortcuts[] = {
    {"session.join-forest-tag", "Joins Forest_Large map with Tag Game Mode", "Forest_Large", GameMode::Tag},
    {"session.join-fishing", "Joins Fishing_Large map with Fishing Game Mode", "Fishing_Large", GameMode::Fishing},
    {"session.join-hexagon", "Joins Hexagon_Small map with HexagonJump Game Mode", "Hexagon_Small",
     GameMode::HexagonJump},
    {"session.join-td2", "Joins TD2 map with TD2 Game Mode", "TD2Template", GameMode::TD2},
    {"session.join-zombie-tag", "Joins ZombieTag map with TD2 Game Mode", "ZombieTag", GameMode::TD2},
};

// Goes through the running game as an ordinary simulation command. Without a game there is nobody
// to send it to, and the call does nothing.
void ForceDesync() {
  if (lockstep::SimGame* game = _SimRunnerExtensions::TryGetSimGame()) game->SendCommand(sim::ForceDesyncCmd());
}

}  // namespace

// OnCreate uses console_ without a null check, so these fields have to be filled in before it
// runs.
void Commands::Describe(Fields<Commands>& fields) {
  fields.Injected(&Commands::session_);
  fields.Injected(&Commands::maps_);
  fields.Injected(&Commands::bridge_);
  fields.Injected(&Commands::local_account_);
  fields.Injected(&Commands::client_);
  fields.Injected(&Commands::random_appearance_);
  fields.Injected(&Commands::sim_app_container_);
  fields.Injected(&Commands::server_settings_);
  fields.Injected(&Commands::console_);
}

// The handlers capture or are bound to this object, so each registration that calls back into it
// goes into commands_, which OnDestroy resets. A command added without that could be called after
// its target is gone.
void Commands::OnCreate() {
  RegisterJoinCommands();
  commands_ += console_->Add("session.dump-maps", "Logs all available maps", this, &Commands::CMD_API_DumpMaps);
  commands_ += console_->Add("session.where", "Logs the current Space and Net Room ID", this, &Commands::CMD_API_Where);
  commands_ += console_->Add("session.leave", "Leaves the map", [] {});
  // The words after the command's name label the handler's parameters, so their order has to
  // follow the handler's signature.
  commands_ +=
      console_->Add("session.set-build-type buildType", "Sets the build type", this, &Commands::CMD_API_SetBuildType);
  commands_ += console_->Add("session.force-desync", "Forces desync across all simulations", ForceDesync);
  commands_ +=
      console_->Add("session.mock-kestry-token", "Receive Mock Kestry Token Response. Expected if RequiresCustomAuth.",
                    this, &Commands::CMD_API_MockKestryToken);
  // The event is built when the command runs and carries default fields only.
  commands_ += console_->Add("session.logout", "Simulates logout event",
                             [this] { bridge_->SimulateIncomingMessage(FBLogoutEvent()); });
}

void Commands::RegisterJoinCommands() {
  // The map is drawn each time the command runs, not once at registration. RandomMapName throws
  // when no map has the Standard mode.
  commands_ += console_->Add("session.q", "Joins a random map",
                             [this] { CMD_API_JoinSpace(RandomMapName(GameMode::Standard), GameMode::Standard); });
  commands_ += console_->Add("session.next", "Joins the next map", this, &Commands::CMD_API_JoinNext);
  // The lambda stands between the console's optional arguments and a handler that takes a plain
  // mode and flag. With only a map name given, the mode is Standard, the space is not a home, and
  // the room stays absent, so that TryBuildJoinSpaceRequest picks it.
  commands_ += console_->Add(
      "session.join-space mapName gameMode roomID homeSpace", "Joins a specified map",
      [this](std::string map, std::optional<GameMode> mode, std::optional<std::string> room, std::optional<bool> home) {
        CMD_API_JoinSpace(map, mode.value_or(GameMode::Standard), std::move(room), home.value_or(false));
      });
  commands_ += console_->Add("session.join-friend mapName gameMode roomID friendID",
                             "Joins specified map instance with a friend", this, &Commands::CMD_API_JoinFriend);
  commands_ += console_->Add("session.join-party mapName gameMode roomID partyId",
                             "Joins specified map instance with a party", this, &Commands::CMD_API_JoinParty);
  commands_ +=
      console_->Add("session.join-club displayName emojiLogo", "Joins a club", this, &Commands::CMD_API_JoinClub);
  // The lambda copies the row. Its pointers refer to string literals, which live as long as the
  // program, so the copy never dangles.
  for (const Shortcut& shortcut : kShortcuts) {
    commands_ += console_->Add(shortcut.Command, shortcut.Help,
                               [this, shortcut] { CMD_API_JoinSpace(shortcut.MapName, shortcut.Mode); });
  }
}

// Builds the whole request from a scene name and a mode. For "Forest_Large" with Tag and no room,
// InstanceId becomes "Forest_Large" and MapId the UUID of that map; two clients that type the same
// command thus ask for the same instance. Friend and party ids are left at their defaults for the
// callers to set.
std::optional<FBJoinSpaceRequest> Commands::TryBuildJoinSpaceRequest(const std::string& map_name, GameMode game_mode,
                                                                     std::optional<std::string> room_id,
                                                                     bool home_space) const {
  // Both conditions must hold for the same entry, so a scene that is listed under several modes
  // resolves to the right definition. The first match wins.
  const auto map = std::ranges::find_if(maps_, [&](const MapDefinition* it) {
    return it->SceneName == map_name && it->RuntimeConfig.GameMode == game_mode;
  });
  if (map == maps_.end()) {
    TD_LOG_WARNING("Not a valid map name: '{0}' for {1} '{2}'", map_name, "GameMode", game_mode);
    return std::nullopt;
  }
  const std::string& local_account = local_account_->LocalAccountID();
  // Without a local account each call makes up a fresh id. It is kept in a variable because the
  // participant and the request below have to carry the same one.
  const std::string account = local_account.empty() ? Guid::New().ToString() : local_account;
  const FBAvatarAppearance appearance = random_appearance_->RandomAppearance();
  const FBSpaceInstanceParticipant self{.AccountId = account,
                                        .DisplayName = Format("New Tuvlet {0}", RandomRange(0, 64)),
                                        .MediaStatus = {.IsSendingAudio = true, .IsSpeaking = false},
                                        .Appearance = appearance};
  return FBJoinSpaceRequest{.InstanceId = room_id.value_or(map_name),
                            .MapId = (*map)->UUID,
                            .AccountId = account,
                            .Type = home_space ? SpaceType::Home : SpaceType::Open,
                            .Participants = {self},
                            .DisplayName = "The Breakfast Club",
                            .EmojiLogo = "❤️",
                            .EmojiLogoBackgroundColor = FBColor{RandomValue(), RandomValue(), RandomValue(), 1}};
}

// The returned reference points into a MapDefinition, not into the local list. It therefore
// outlives this call for as long as the definition does.
const std::string& Commands::RandomMapName(GameMode game_mode) const {
  // A copy of the pointers, so that the filtering leaves maps_ as it is.
  std::vector<MapDefinition*> candidates = maps_;
  std::erase_if(candidates, [game_mode](const MapDefinition* map) { return map->RuntimeConfig.GameMode != game_mode; });
  // Has to come before the draw, since an empty list has no valid index.
  if (candidates.empty()) throw InvalidOperationError(Format("There is no map for the game mode {0}.", game_mode));
  // Relies on RandomRange leaving out its upper bound: three candidates give an index from 0 to 2.
  return candidates[RandomRange(0, static_cast<int>(candidates.size()))]->SceneName;
}

void Commands::CMD_API_JoinSpace(const std::string& map_name, GameMode game_mode, std::optional<std::string> room_id,
                                 bool home_space) {
  const auto request = TryBuildJoinSpaceRequest(map_name, game_mode, std::move(room_id), home_space);
  if (request) bridge_->SimulateIncomingMessage(*request);
}

void Commands::CMD_API_JoinNext() {
  // The active scene tells which map is current, so no position has to be remembered between
  // calls. In a scene that belongs to no map the command does nothing.
  auto map = std::ranges::find(maps_, GetEngine().GetScenes().Active().Name(), &MapDefinition::SceneName);
  if (map == maps_.end()) return;
  // Wraps around: after the last of three maps comes the first. The list can't be empty here,
  // because the search would have ended in the return above.
  if (++map == maps_.end()) map = maps_.begin();
  CMD_API_JoinSpace((*map)->SceneName, GameMode::Standard);
}

void Commands::CMD_API_JoinFriend(const std::string& map_name, GameMode game_mode, std::optional<std::string> room_id,
                                  std::optional<std::string> friend_id) {
  auto request = TryBuildJoinSpaceRequest(map_name, game_mode, std::move(room_id));
  if (!request) return;
  // Without a friend's id the request stays a plain join of the map.
  if (friend_id) request->FriendId = FBID(*friend_id);
  bridge_->SimulateIncomingMessage(*request);
}

void Commands::CMD_API_JoinParty(const std::string& map_name, GameMode game_mode, std::optional<std::string> room_id,
                                 std::optional<std::string> party_id) {
  auto request = TryBuildJoinSpaceRequest(map_name, game_mode, std::move(room_id));
  if (!request) return;
  // Set after building, as with a friend; only the target differs.
  if (party_id) request->PartyId = FBID(*party_id);
  bridge_->SimulateIncomingMessage(*request);
}

// Needs a map named "Clubs_Large" in the Standard mode. An argument that is left out keeps the
// name or emoji that TryBuildJoinSpaceRequest has put in.
void Commands::CMD_API_JoinClub(std::optional<std::string> display_name, std::optional<std::string> emoji_logo) {
  auto request = TryBuildJoinSpaceRequest("Clubs_Large", GameMode::Standard);
  if (!request) return;
  if (display_name) request->DisplayName = std::move(display_name);
  if (emoji_logo) request->EmojiLogo = std::move(emoji_logo);
  bridge_->SimulateIncomingMessage(*request);
}

// The build type goes first and the app's settings second, as two separate messages. The app's id
// and its need for custom authentication both follow from the build type.
void Commands::CMD_API_SetBuildType(BuildType build_type) {
  bridge_->SimulateIncomingMessage(FBSetEngineConfigRequest{build_type});
  const SimApp& app = sim_app_container_->GetCurrentAppByBuildType(build_type);
  bridge_->SimulateIncomingMessage(FBSetSimAppConfigRequest{app.AppID, app.RequiresCustomAuth});
}

// Gathers the list into one log entry. The scene names printed here are what the join commands
// accept, each together with its mode.
void Commands::CMD_API_DumpMaps() const {
  std::string text = "Available Maps:";
  for (size_t i = 0; i < maps_.size(); ++i) {
    text += Format("\n({0}): {1} {2} {3}", i, maps_[i]->SceneName, maps_[i]->RuntimeConfig.GameMode, maps_[i]->UUID);
  }
  TD_LOG("{0}", text);
}

// Each part is left out when it is absent. The space belongs to the request being served, which
// may not have been joined yet, so a space can show up without a room.
void Commands::CMD_API_Where() const {
  std::vector<std::string> places;
  if (const auto space = session_->CurrentSpaceInstanceID()) places.push_back(Format("Space ID: '{0}'", space));
  if (const realtime::Room* room = client_->CurrentRoom()) places.push_back(Format("Net Room ID: '{0}'", room->Name));
  TD_LOG("{0}", Join(places, " "));
}

// Answers with an OK result and the sample token from the server settings, so no real host has to
// supply one.
void Commands::CMD_API_MockKestryToken() {
  bridge_->SimulateIncomingMessage(FBKestryTokenResponse{ResultCode::OK, server_settings_->SampleToken});
}

}  // namespace tandemere::client
