/*
 * Borrows copies of the party members' avatars from their views, stands them in slots on the
 * stage, and keeps the main camera between a far and a near one. UpdateStage first brings mirrors_
 * in line with the party, then places the copies, then shifts the cameras to suit their number.
 * The zoom has the slider as its one source: dragging and AutoZoom both move it, and its Changed
 * event stores the level and moves the camera.
 */
#include <algorithm>

#include "client/Avatars/Capture/PhotoStudioController.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/tween/Tweens.h"

namespace tandemere::client {
namespace {

constexpr float ZOOM_DEFAULT_SINGLE_TUVLET = 0.5f;
constexpr float ZOOM_ADDITIONAL_PARTICIPANT = 0.09f;
constexpr float ZOOM_TRANSITION_DURATION = 0.5f;
constexpr int ZOOM_PARTICIPANTS_MINIMUM = 3;
/// The slots fill outwards, left first, so the middle of an even number lies half a slot to the left.
constexpr float kEvenPartyOffset = -0.25f;

/// Cheaper than a spherical blend, and as good between rotations that are close.
Quat BlendLinearly(Quat from, Quat to, float t) {
  // A quaternion and its negative are the same rotation, so a negative dot product means that
  // flipping one gives the shorter way round. The blend can lose length, hence the normalising.
  // The factor must lie in 0 to 1, which the clamp in UpdateCamera ensures.
  return glm::normalize(glm::lerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

}  // namespace

void PhotoStudioController::DescribeStage(Fields<PhotoStudioController>& fields) {
  using Self = PhotoStudioController;
  fields.Required("mainCamera", &Self::main_camera_);
  fields.Required("farCamera", &Self::far_camera_);
  fields.Required("nearCamera", &Self::near_camera_);
  fields.Required("cameraSlider", &Self::camera_slider_);
  fields.Required("participantPositions", &Self::participant_positions_);
  fields.Required("participantShadows", &Self::participant_shadows_);
  fields.Injected(&Self::player_instance_manager_);
}

void PhotoStudioController::UpdateStage() {
  UpdateMirrorTuvlets();
  UpdateTuvletPositions();
  RecentralizeCamera();
}

void PhotoStudioController::UpdateMirrorTuvlets() {
  const auto* members = party_cache_->TryGetParticipants(local_user_data_manager_->PartyID());
  party_participants_ = members ? *members : PartyCache::Participants();
  for (const std::string& account_id : party_participants_) {
    if (!mirrors_.contains(account_id)) BorrowMirror(account_id);
  }

  // Collected first, because ReleaseMirror removes the entry from mirrors_, which would break a
  // loop over it.
  std::vector<std::string> leavers;
  for (const auto& [account_id, mirror] : mirrors_) {
    if (std::ranges::count(party_participants_, account_id) == 0) leavers.push_back(account_id);
  }
  for (const std::string& account_id : leavers) ReleaseMirror(account_id);
}

void PhotoStudioController::BorrowMirror(const std::string& account_id) {
  const PlayerInstance* player = player_instance_manager_->Find(account_id);
  PlayerTuvletInstance* view = player ? player->Object().Get<PlayerTuvletInstance>() : nullptr;
  // A member whose avatar isn't there yet goes without a copy, and the next UpdateStage tries
  // again.
  if (!view || !view->HasTuvlet()) return;

  const TuvletMirror copy = view->GetNewTuvletInstanceMirror(Object(), Object().Layer());
  // The view takes its copies back when its player leaves the space, which the host may report later or never.
  const auto forget = [this, account_id, guid = copy.Guid](const std::string& released_guid) {
    if (released_guid != guid) return;
    mirrors_.erase(account_id);
    UpdateTuvletPositions();
  };
  mirrors_[account_id] = {copy.Guid, view, &copy.Instance, view->OnMirrorReleased.Subscribe(forget)};
}

void PhotoStudioController::ReleaseMirror(const std::string& account_id) {
  // The account must be in mirrors_, as extract gives an empty node otherwise. The id may refer to
  // the key inside that very node, as it does in Dispose, so it must not be read after this
  // statement.
  Mirror mirror = std::move(mirrors_.extract(account_id).mapped());
  // Unsubscribed before the copy goes back, so that its return can't run the handler set up in
  // BorrowMirror.
  mirror.Recalled.Reset();
  if (mirror.Lender) mirror.Lender->ReleaseTuvletInstanceMirror(mirror.Guid);
}

// The local user takes slot 0 and the others keep the party's order: A, Local, B becomes Local, A,
// B. A member without a copy still holds a slot, which stays empty and without a shadow. Copies
// beyond the last slot move to the studio's own object. Each position needs a shadow at the same
// index, or at() throws.
void PhotoStudioController::UpdateTuvletPositions() {
  const std::string& local_id = local_user_data_manager_->LocalAccountID();
  std::vector<std::string> line_up = party_participants_;
  std::erase(line_up, local_id);
  line_up.insert(line_up.begin(), local_id);

  for (const Handle<Renderer>& shadow : participant_shadows_) shadow->SetEnabled(false);
  for (size_t slot = 0; slot < line_up.size(); ++slot) {
    const auto mirror = mirrors_.find(line_up[slot]);
    if (mirror == mirrors_.end()) continue;
    const bool has_slot = slot < participant_positions_.size();
    SceneObject& place = has_slot ? *participant_positions_[slot] : Object();
    mirror->second.Instance->Object().SetParent(&place, KeepPose::Local);
    if (has_slot) participant_shadows_.at(slot)->SetEnabled(true);
  }
}

void PhotoStudioController::RecentralizeCamera() {
  for (SceneObject* framing : {&far_camera_->Object(), &near_camera_->Object()}) {
    Vec3 position = framing->LocalPosition();
    // Counts the copies, not the members: 1, 3 or 5 centre the cameras at 0, and 2 or 4 at -0.25.
    position.x = mirrors_.size() % 2 == 0 ? kEvenPartyOffset : 0;
    framing->SetLocalPosition(position);
  }
  UpdateCamera();
}

void PhotoStudioController::InitializeSlider() {
  controls_ += camera_slider_->Changed.Subscribe(this, &PhotoStudioController::UpdateCameraZoom);
  camera_slider_->SetValue(preferences_->GetFloat(PHOTOSTUDIO_ZOOM_LEVEL, camera_slider_->Value()));
  auto& pointer = camera_slider_->Object().Add<UiPointerEvents>();
  controls_ += pointer.Down.Subscribe(this, &PhotoStudioController::HandleSliderDown);
  controls_ += pointer.Up.Subscribe(this, &PhotoStudioController::HandleSliderUp);
}

void PhotoStudioController::UpdateCamera() {
  const float t = Clamp01(camera_slider_->Value());
  const SceneObject& far = far_camera_->Object();
  const SceneObject& near = near_camera_->Object();
  main_camera_->Object().SetPose(Lerp(far.Position(), near.Position(), t),
                                 BlendLinearly(far.Rotation(), near.Rotation(), t));
  main_camera_->FieldOfView = Lerp(far_camera_->FieldOfView, near_camera_->FieldOfView, t);
}

void PhotoStudioController::UpdateCameraZoom(float zoom) {
  preferences_->SetFloat(PHOTOSTUDIO_ZOOM_LEVEL, zoom);
  UpdateCamera();
}

void PhotoStudioController::AutoZoom() {
  if (is_manually_zooming_) return;
  const auto extra = static_cast<float>(std::ssize(party_participants_) - ZOOM_PARTICIPANTS_MINIMUM);
  // Up to three members get 0.5, and each further one takes off 0.09. Five give 0.5 - 0.18 = 0.32,
  // nine would give -0.04 and are held at 0, and one would give 0.68 and is held at 0.5.
  const float target =
      std::clamp(ZOOM_DEFAULT_SINGLE_TUVLET - ZOOM_ADDITIONAL_PARTICIPANT * extra, 0.0f, ZOOM_DEFAULT_SINGLE_TUVLET);

  UiSlider& slider = *camera_slider_;
  const auto get = [&slider] { return slider.Value(); };
  const auto set = [&slider](float value) { slider.SetValue(value); };
  camera_slider_tweener_.Kill();
  camera_slider_tweener_ =
      tween::Value<float>(slider, get, set, target, ZOOM_TRANSITION_DURATION).WithEase(Ease::InOutSine);
}

// Until HandleSliderUp, AutoZoom starts nothing, and the tween already running is stopped, so
// neither pulls the slider away from the user.
void PhotoStudioController::HandleSliderDown() {
  is_manually_zooming_ = true;
  camera_slider_tweener_.Kill();
}

}  // namespace tandemere::client
