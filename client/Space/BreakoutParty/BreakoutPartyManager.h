#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/Avatars/PartyCache/LocalPartyCircle.h"
#include "client/Avatars/PlayerDataSync/PlayerDataSyncSystem.h"
#include "client/Space/BreakoutParty/BreakoutPartyInstance.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {

class LocalUserSpawnController;
class PartyCache;
class PlayerInstance;
class PlayerInstanceManager;
class SceneManager;
class TransitionCanvasController;
struct FBActivity;

/// Shows the party cache in a map: a circle for each party, with its members in its colour. It also brings the local
/// user to a party that they join from afar, and keeps the photo studio open while their party is in the photo booth.
class BreakoutPartyManager final : public Component, public IPartyLocator, public ILocalPartyCircle {
 public:
  static constexpr char kPhotoStudioSceneName[] = "PhotoStudio";
  using Circles = std::map<std::string, Handle<BreakoutPartyInstance>, std::less<>>;

  static void Describe(Fields<BreakoutPartyManager>& fields);
  /// The open map's manager, or null. It is for other scenes, which can't have it injected.
  static BreakoutPartyManager* Find(const Scenes& scenes);

  const Circles& InstancesByPartyID() const { return instances_by_party_id_; }
  /// These two are null when there is no such circle.
  BreakoutPartyInstance* GetBreakoutPartyInstance(std::string_view party_id) const;
  BreakoutPartyInstance* GetLocalPlayerBreakoutPartyInstance() const;
  std::optional<Vec3> FindPartyPosition(std::string_view party_id) const override;
  std::optional<PartyCircleBounds> LocalPartyCircle() const override;
  void LeaveLocalParty() override;

  void RegisterPhotoboothController(Component& controller) override { photobooth_controller_ = &controller; }
  void UnregisterPhotoboothController() override { photobooth_controller_ = nullptr; }

 private:
  void OnStart() override { Start(StartRoutine()); }
  void OnDestroy() override;

  Task<> StartRoutine();
  void Subscribe();
  void PopulateInstances();

  // Circles and their members.
  BreakoutPartyInstance& AddPartyIfNeeded(const std::string& party_id);
  void RemovePartyIfExists(const std::string& party_id);
  void UpdateParticipantsHandler(const std::string& party_id, std::span<const std::string> account_ids);
  void UpdatePrivacyModeHandler(const std::string& party_id, PartyPrivacyMode privacy_mode);
  void UpdateActivityHandler(const std::string& party_id, const FBActivity* activity);
  void UpdateRemovePartyHandler(const std::string& party_id);
  void OnPlayerInstantiated(PlayerInstance& player);
  std::vector<PlayerInstance*> MembersOf(const std::string& party_id) const;
  std::vector<Vec3> GetPlayerPositions(const std::string& party_id, const BreakoutPartyInstance& circle) const;
  void SetParticipantColors(const std::string& party_id) const;
  void ResetParticipantColors(const std::string& party_id) const;

  // The local user.
  void OnLocalUserJoinedParty(const std::string& party_id);
  void OnLocalUserLeftParty();

  // Game icons.
  void StartOrRestartDownload(const std::string& party_id, const std::string& url);
  void StopDownload(const std::string& party_id);
  Task<> DownloadGameIcon(std::string party_id, std::string url);

  // The photo booth.
  bool ShouldLocalUserBeInPhotobooth() const;
  void CheckPhotoboothStartOrEndForLocalUser();
  Task<> CheckPhotoboothNextFrame();
  Task<> FollowPhotobooth();
  Task<> ShowPhotobooth();
  Task<> HidePhotobooth();
  void OnDestroyPhotobooth();

  PartyCache* party_cache_ = nullptr;
  PlayerInstanceManager* players_ = nullptr;
  BreakoutPartyInstance::Pool* pool_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  SimSessionManager* session_ = nullptr;
  Handle<PlayerDataSyncSystem> player_data_sync_;
  LocalUserSpawnController* spawn_controller_ = nullptr;
  Handle<TransitionCanvasController> transition_;
  Handle<SceneManager> scene_manager_;

  Circles instances_by_party_id_;
  /// The last icon download of each party.
  std::map<std::string, TaskId> routines_by_party_id_;
  /// Shared by all parties.
  int remaining_tries_to_download_image_ = 0;

  Handle<Component> photobooth_controller_;
  /// From the end of the studio's load to the end of its unload.
  bool is_in_photobooth_ = false;
  /// The latest one.
  std::optional<SceneOperation> studio_load_;
  TaskId photobooth_routine_{};
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
