/*
 * Keeps a circle for each party that the cache reports here, and colours its members in the map.
 * StartRoutine waits for the simulation, subscribes to the cache, waits for players and then
 * replays what the cache already holds through the same handlers. The handlers find or spawn the
 * circle in instances_by_party_id_ and pass on members, privacy mode or activity; a game with an
 * image also starts an icon download, whose task is kept by party id. Joining a party may teleport
 * the local user, and a photo booth activity has the studio scene loaded.
 */
#include "client/Space/BreakoutParty/BreakoutPartyManager.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Space/BreakoutParty/BreakoutPartyTestCommands.h"
#include "client/Space/LocalUserSpawning/LocalUserSpawnController.h"
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Engine.h"
#include "platform/http/Http.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::client {
namespace {

// With three tries, a url that keeps failing is asked for at about 0, 5 and 10 seconds, not
// counting the time that the requests take.
constexpr double kRetryDownloadIntervalSeconds = 5;
constexpr int kRetryDownloadTimes = 3;

// The reach of the pop-up decides who is at a circle, both for its layout and for whether the
// local user needs a teleport.
bool IsAtCircle(const PlayerInstance& player, const BreakoutPartyInstance& circle) {
  return PopUpInteractionSystem::IsPositionWithinScore(circle.PopUpInteractable(), player.Object().Position());
}

/// Whether the simulation has marked the player as brought to that party.
bool HasTeleportedTo(const PlayerInstance& player, const std::string& party_id) {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) {
    TD_LOG_ERROR("Couldn't get TeleportDetails when getting party positions because there is no verified frame.");
    return false;
  }
  const auto* details = verified->Frame.TryGet<sim::TeleportDetails>(player.EntityRef());
  return details && details->PartyID.ToString() == party_id;
}

}  // namespace

void BreakoutPartyManager::Describe(Fields<BreakoutPartyManager>& fields) {
  using Self = BreakoutPartyManager;
  fields.Injected(&Self::party_cache_);
  fields.Injected(&Self::players_);
  fields.Injected(&Self::pool_);
  fields.Injected(&Self::local_user_);
  fields.Injected(&Self::session_);
  fields.Injected(&Self::player_data_sync_);
  fields.Injected(&Self::spawn_controller_);
  fields.Injected(&Self::transition_);
  fields.Injected(&Self::scene_manager_);
}

BreakoutPartyManager* BreakoutPartyManager::Find(const Scenes& scenes) {
  return scenes.FindComponent<BreakoutPartyManager>();
}

BreakoutPartyInstance* BreakoutPartyManager::GetBreakoutPartyInstance(std::string_view party_id) const {
  const auto entry = instances_by_party_id_.find(party_id);
  return entry == instances_by_party_id_.end() ? nullptr : entry->second.Get();
}

BreakoutPartyInstance* BreakoutPartyManager::GetLocalPlayerBreakoutPartyInstance() const {
  return GetBreakoutPartyInstance(local_user_->PartyID());
}

std::optional<PartyCircleBounds> BreakoutPartyManager::LocalPartyCircle() const {
  const BreakoutPartyInstance* circle = GetLocalPlayerBreakoutPartyInstance();
  if (!circle) return std::nullopt;
  return PartyCircleBounds{circle->GetCirclePosition(), circle->GetCircleDiameter()};
}

void BreakoutPartyManager::LeaveLocalParty() {
  if (BreakoutPartyInstance* circle = GetLocalPlayerBreakoutPartyInstance()) circle->LeaveParty();
}

std::optional<Vec3> BreakoutPartyManager::FindPartyPosition(std::string_view party_id) const {
  const BreakoutPartyInstance* circle = GetBreakoutPartyInstance(party_id);
  // Until one of its members is in the map, a circle is wherever the pool left it.
  return circle && circle->IsLaidOut() ? std::optional(circle->GetCirclePosition()) : std::nullopt;
}

// Start and end.

Task<> BreakoutPartyManager::StartRoutine() {
  while (!SimRunnerExtensions::TryGetSimDefaultGame(true)) co_await NextFrame();
  co_await NextFrame();
  player_data_sync_->SetPartyManager(this);
  // Subscribing comes before the wait for players, so changes during the wait are handled as they
  // come. PopulateInstances may then repeat some of them, which spawns no second circle because
  // AddPartyIfNeeded returns the one it finds.
  Subscribe();
  while (players_->InstancesByAccountID().empty()) co_await NextFrame();
  PopulateInstances();
}

void BreakoutPartyManager::Subscribe() {
  using Self = BreakoutPartyManager;
  PartyCache& cache = *party_cache_;
  // MembersOf reads the cache, so this has to run while the old list is still there. Someone who
  // leaves is missing from the list that UpdateParticipantsHandler sees, and would keep the
  // party's colour.
  subscriptions_ += cache.OnBeforeUpdateParticipants.Subscribe(
      [this](const std::string& party_id, auto) { ResetParticipantColors(party_id); });
  subscriptions_ += cache.OnUpdateParticipants.Subscribe(this, &Self::UpdateParticipantsHandler);
  subscriptions_ += cache.OnUpdatePrivacyMode.Subscribe(this, &Self::UpdatePrivacyModeHandler);
  subscriptions_ += cache.OnUpdateRemoveParty.Subscribe(this, &Self::UpdateRemovePartyHandler);
  subscriptions_ += cache.OnUpdateActivity.Subscribe(this, &Self::UpdateActivityHandler);
  subscriptions_ += cache.OnUpdateComplete.Subscribe([this](const auto&) { CheckPhotoboothStartOrEndForLocalUser(); });
  subscriptions_ += players_->OnPlayerInstantiated.Subscribe(this, &Self::OnPlayerInstantiated);
  subscriptions_ += local_user_->OnLocalUserJoinedParty.Subscribe(this, &Self::OnLocalUserJoinedParty);
  subscriptions_ += local_user_->OnLocalUserLeftParty.Subscribe([this](const auto&) { OnLocalUserLeftParty(); });
}

/// Catches up with what the cache was told before this map was ready.
void BreakoutPartyManager::PopulateInstances() {
  for (const std::string& party_id : party_cache_->GetAllParties()) {
    if (*party_cache_->TryGetSpaces(party_id) != session_->CurrentSpaceInstanceID()) continue;
    if (const auto* members = party_cache_->TryGetParticipants(party_id)) UpdateParticipantsHandler(party_id, *members);
    if (const auto* mode = party_cache_->TryGetPartyPrivacyMode(party_id)) UpdatePrivacyModeHandler(party_id, *mode);
    // A party without an activity is passed on as null, which gives a pooled circle the default
    // bubble in place of the one it last showed.
    UpdateActivityHandler(party_id, party_cache_->TryGetPartyActivity(party_id));
    CheckPhotoboothStartOrEndForLocalUser();
  }
}

void BreakoutPartyManager::OnDestroy() {
  if (player_data_sync_) player_data_sync_->SetPartyManager(nullptr);
  // The subscriptions go first, so no cache event can start the photo booth routine again once the
  // studio is being closed.
  subscriptions_.Reset();
  OnDestroyPhotobooth();
}

// Circles and their members.

BreakoutPartyInstance& BreakoutPartyManager::AddPartyIfNeeded(const std::string& party_id) {
  if (BreakoutPartyInstance* circle = GetBreakoutPartyInstance(party_id)) return *circle;
  BreakoutPartyInstance& circle = pool_->Spawn(party_id);
  // A circle from the pool still bears its last party's id.
  const std::string& name = circle.Object().Name();
  // Cuts the old id off at the first " (": for party b2, "Circle (a1)" becomes "Circle (b2)". In a
  // name without a bracket find returns npos, so all of it is kept. Format builds its string
  // before SetName replaces the one that name refers to.
  circle.Object().SetName(Format("{0} ({1})", name.substr(0, name.find(" (")), party_id));
  instances_by_party_id_[party_id] = &circle;
  return circle;
}

void BreakoutPartyManager::RemovePartyIfExists(const std::string& party_id) {
  // DownloadGameIcon looks its circle up with at(), which throws once the entry is erased, so the
  // download must be stopped first.
  StopDownload(party_id);
  if (BreakoutPartyInstance* circle = GetBreakoutPartyInstance(party_id)) pool_->Despawn(*circle);
  instances_by_party_id_.erase(party_id);
}

void BreakoutPartyManager::UpdateParticipantsHandler(const std::string& party_id,
                                                     std::span<const std::string> account_ids) {
  ResetParticipantColors(party_id);
  BreakoutPartyInstance& circle = AddPartyIfNeeded(party_id);
  // The pool has already called Setup on a circle that was spawned just now, and an existing one
  // gets it again at each change of members, so Setup has to bear being repeated.
  circle.Setup(party_id);
  // The positions are gathered before SetParticipants runs, so for a new circle IsLaidOut is still
  // false and each member in the map counts.
  circle.SetParticipants(account_ids, GetPlayerPositions(party_id, circle));
  SetParticipantColors(party_id);
}

void BreakoutPartyManager::UpdatePrivacyModeHandler(const std::string& party_id, PartyPrivacyMode privacy_mode) {
  AddPartyIfNeeded(party_id).SetPrivacyMode(privacy_mode);
  // The party's colour goes with its privacy mode, so the members are coloured again once the
  // circle has the new mode.
  SetParticipantColors(party_id);
}

void BreakoutPartyManager::UpdateActivityHandler(const std::string& party_id, const FBActivity* activity) {
  BreakoutPartyInstance& circle = AddPartyIfNeeded(party_id);
  // Done for each new activity, not just for games: an icon still on its way for the last game
  // would otherwise land on the bubble of the next activity.
  StopDownload(party_id);
  switch (activity ? activity->ActivityType : ActivityType::None) {
    case ActivityType::None: return circle.SetBubbleDefault();
    case ActivityType::Youtube: return circle.SetBubbleYoutube();
    case ActivityType::Photobooth: return circle.SetBubblePhotobooth();
    case ActivityType::Game: {
      const FBGame& game = Require(activity->GameActivityDetails, "game activity details").Game;
      circle.SetBubbleGame(game.Name.value_or(""));
      if (game.ImageUrl && !game.ImageUrl->empty()) StartOrRestartDownload(party_id, *game.ImageUrl);
      return;
    }
  }
  throw OutOfRangeError(Format("Unknown activity type {0}.", activity->ActivityType));
}

void BreakoutPartyManager::UpdateRemovePartyHandler(const std::string& party_id) {
  // The colours have to go before the circle does, because ResetParticipantColors does nothing for
  // a party without one.
  ResetParticipantColors(party_id);
  RemovePartyIfExists(party_id);
}

/// Has the cache announce the newcomer's party again, which colours them and lays the circle out.
void BreakoutPartyManager::OnPlayerInstantiated(PlayerInstance& player) {
  const std::string* party_id = party_cache_->TryGetUsersParty(player.KestryID());
  if (party_id) party_cache_->UpdateParticipants(*party_id, *party_cache_->TryGetParticipants(*party_id));
}

/// Those who are in the map.
std::vector<PlayerInstance*> BreakoutPartyManager::MembersOf(const std::string& party_id) const {
  std::vector<PlayerInstance*> members;
  const PartyCache::Participants* account_ids = party_cache_->TryGetParticipants(party_id);
  if (!account_ids) return members;
  for (const std::string& account_id : *account_ids) {
    if (PlayerInstance* member = players_->Find(account_id)) members.push_back(member);
  }
  return members;
}

/// A circle's first layout encloses all the members. Later ones don't stretch across the map to someone who has only
/// just joined from afar, and is about to be brought to it.
std::vector<Vec3> BreakoutPartyManager::GetPlayerPositions(const std::string& party_id,
                                                           const BreakoutPartyInstance& circle) const {
  std::vector<Vec3> positions;
  for (const PlayerInstance* member : MembersOf(party_id)) {
    // With a circle already around A and B, a C who joins from across the map is left out until
    // they stand within it or the simulation has marked them as brought here. If nobody qualifies,
    // the list is empty.
    if (!circle.IsLaidOut() || IsAtCircle(*member, circle) || HasTeleportedTo(*member, party_id)) {
      positions.push_back(member->Object().Position());
    }
  }
  return positions;
}

void BreakoutPartyManager::SetParticipantColors(const std::string& party_id) const {
  const BreakoutPartyInstance* circle = GetBreakoutPartyInstance(party_id);
  if (!circle) return;
  for (PlayerInstance* member : MembersOf(party_id)) member->SetPlayerColor(circle->GetPartyColor());
}

void BreakoutPartyManager::ResetParticipantColors(const std::string& party_id) const {
  if (!GetBreakoutPartyInstance(party_id)) return;
  for (PlayerInstance* member : MembersOf(party_id)) member->ResetPlayerColor();
}

// The local user, whose data hears the cache before the manager does. So their own new party has no circle yet.

void BreakoutPartyManager::OnLocalUserJoinedParty(const std::string& party_id) {
  const BreakoutPartyInstance* circle = GetBreakoutPartyInstance(party_id);
  const PlayerInstance* local_player = players_->LocalPlayer();
  if (!circle || !local_player || IsAtCircle(*local_player, *circle)) return;
  spawn_controller_->Teleport({.SpawnType = SpawnType::NearParty, .TargetID = party_id});
}

void BreakoutPartyManager::OnLocalUserLeftParty() {
  // Clears the mark that HasTeleportedTo reads. If it stayed, rejoining the same party from far
  // away would at once count the user as brought there, and stretch the circle out to them.
  SimRunnerExtensions::SendIfPlaying(sim::RemoveTeleportDetailsCmd());
  // No completed update follows when the cache is cleared, and the user's party id is still set during this event.
  Start(CheckPhotoboothNextFrame());
}

// Game icons.

void BreakoutPartyManager::StartOrRestartDownload(const std::string& party_id, const std::string& url) {
  remaining_tries_to_download_image_ = kRetryDownloadTimes;
  // Overwriting an id doesn't stop the routine that it named, so the caller has to call
  // StopDownload first, as UpdateActivityHandler does.
  routines_by_party_id_[party_id] = Start(DownloadGameIcon(party_id, url));
}

void BreakoutPartyManager::StopDownload(const std::string& party_id) {
  // extract takes the entry out, and yields an empty node for a party that has none. An entry
  // outlives its download, so Stop is also given ids of routines that have ended.
  if (const auto routine = routines_by_party_id_.extract(party_id)) Stop(routine.mapped());
}

// Takes copies of its strings, because it runs on after the caller's references may have gone.
Task<> BreakoutPartyManager::DownloadGameIcon(std::string party_id, std::string url) {
  while (remaining_tries_to_download_image_ > 0) {
    --remaining_tries_to_download_image_;
    co_await NextFrame();
    // A failed request goes on to the delay and the next try; success and unreadable data both end
    // the task.
    try {
      const std::shared_ptr<Texture> icon = co_await DownloadImage(url);
      instances_by_party_id_.at(party_id)->SetGameImage(Sprite::Of(icon));
      co_return;
    } catch (const http::RequestError& error) {
      TD_LOG_WARNING("Couldn't download the game icon of party {0}: {1}", party_id, error.what());
    } catch (const Error& error) {
      // Asking again would only bring the same bytes.
      TD_LOG_WARNING("Couldn't read the game icon of party {0}: {1}", party_id, error.what());
      co_return;
    }
    co_await Delay(kRetryDownloadIntervalSeconds);
  }
}

// The photo booth.

namespace {

// Takes the operation by value, so the task can still wait on it once the manager and its
// studio_load_ are gone.
Task<> UnloadStudioOnceLoaded(SceneManager& scene_manager, SceneOperation load) {
  co_await load.Wait();
  scene_manager.TryUnloadScene(BreakoutPartyManager::kPhotoStudioSceneName);
}

}  // namespace

bool BreakoutPartyManager::ShouldLocalUserBeInPhotobooth() const {
  const FBActivity* activity = party_cache_->TryGetPartyActivity(local_user_->PartyID());
  return activity && activity->ActivityType == ActivityType::Photobooth;
}

void BreakoutPartyManager::CheckPhotoboothStartOrEndForLocalUser() {
  // A second routine isn't needed while one runs, since FollowPhotobooth compares again after each
  // load or unload. If the activity ends while the studio loads, this returns, and the running
  // loop unloads the studio once the load is done.
  if (IsRunning(photobooth_routine_) || ShouldLocalUserBeInPhotobooth() == is_in_photobooth_) return;
  photobooth_routine_ = Start(transition_->WhileCovered([this] { return FollowPhotobooth(); }));
}

Task<> BreakoutPartyManager::CheckPhotoboothNextFrame() {
  co_await NextFrame();
  CheckPhotoboothStartOrEndForLocalUser();
}

/// One routine does all the opening and closing, so the party may change its mind at any point of it.
Task<> BreakoutPartyManager::FollowPhotobooth() {
  while (ShouldLocalUserBeInPhotobooth() != is_in_photobooth_) {
    if (is_in_photobooth_) {
      co_await HidePhotobooth();
    } else {
      co_await ShowPhotobooth();
      // Without an operation from TryLoadScene nothing has changed, and going round again would
      // just repeat the refused load. A later check may try afresh.
      if (!is_in_photobooth_) break;
    }
  }
}

Task<> BreakoutPartyManager::ShowPhotobooth() {
  studio_load_ = scene_manager_->TryLoadScene(kPhotoStudioSceneName);
  if (!studio_load_) co_return;
  co_await studio_load_->Wait();
  is_in_photobooth_ = true;
}

Task<> BreakoutPartyManager::HidePhotobooth() {
  const std::optional<SceneOperation> unload = scene_manager_->TryUnloadScene(kPhotoStudioSceneName);
  if (unload) co_await unload->Wait();
  is_in_photobooth_ = false;
}

void BreakoutPartyManager::OnDestroyPhotobooth() {
  if (!scene_manager_) return;
  if (is_in_photobooth_) {
    scene_manager_->TryUnloadScene(kPhotoStudioSceneName);
  } else if (studio_load_ && !studio_load_->IsDone()) {
    // The manager is going away, so the wait is handed to the scene manager. Unloading has to
    // follow the load, or the studio would open with nobody left to close it.
    scene_manager_->Run(UnloadStudioOnceLoaded(*scene_manager_, *studio_load_));
  }
}

namespace {

/// For each map with one character for each player.
class BreakoutPartyManagerInstaller final : public Installer {
 public:
  static void Describe(Fields<BreakoutPartyManagerInstaller>& fields) {
    using Self = BreakoutPartyManagerInstaller;
    fields.Required("managerTemplate", &Self::manager_template_);
    fields.Required("circleTemplate", &Self::circle_template_);
    fields.Required("testCommandsTemplate", &Self::test_commands_template_);
    fields.Authored("desiredPoolSize", &Self::pool_size_);
    fields.Authored("partyInstanceGroup", &Self::group_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Eager, because the manager works from OnStart and the cache's events, and has to exist even
    // when nothing asks for it.
    container.Bind<BreakoutPartyManager>().From(FromTemplate{manager_template_}).As<ILocalPartyCircle>().Eager();
    BindPool<BreakoutPartyInstance::Pool>(container, {circle_template_, pool_size_, pool_size_, group_});
    container.Bind<BreakoutPartyTestCommands>().From(FromTemplate{test_commands_template_}).Eager();
  }

  TemplateRef manager_template_;
  TemplateRef circle_template_;
  TemplateRef test_commands_template_;
  size_t pool_size_ = 16;
  std::string group_ = "Breakout Party Instances";
};

}  // namespace

void RegisterBreakoutParty(Engine& engine) {
  engine.Register<BreakoutPartyManagerInstaller, BreakoutPartyManager, BreakoutPartyInstance>();
  engine.Register<BreakoutPartyTestCommands>();
}

}  // namespace tandemere::client
