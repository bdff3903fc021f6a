/*
 * Loads and unloads the photo studio scene so that it follows the activity of the local user's
 * party. A check compares what the party wants with is_in_photobooth_ and, when they differ,
 * starts one routine under the transition's cover. That routine loads or unloads until the two
 * agree, and the flag changes just when an operation has ended. On destruction an open studio is
 * unloaded, and one that is still loading is left to the scene manager.
 */
#include "client/Space/BreakoutParty/BreakoutPartyManager.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Shell/SceneManagement/SceneManager.h"

namespace tandemere::client {
namespace {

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
      // A load that was refused leaves the flag false, so without this break the loop would ask
      // for it over and over.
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
    // In mid-load the flag is still false, so this case has to look at the operation itself.
    scene_manager_->Run(UnloadStudioOnceLoaded(*scene_manager_, *studio_load_));
  }
}

}  // namespace tandemere::client
