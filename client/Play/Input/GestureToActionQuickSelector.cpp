/*
 * Times how long a finger rests on the local player's avatar, opens the wheel when the hold time
 * is reached, and requests the selected action when the gesture ends. The touch processor's
 * signals drive these steps, while the buttons' signals set the selected id in between. Until the
 * time is up, each step must still hit the avatar; afterwards the finger is free to slide to a
 * button.
 */
#include "client/Play/Input/GestureToActionQuickSelector.h"

#include <algorithm>

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "platform/core/Text.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/ClientPhysics.h"

namespace tandemere::client {
namespace {

constexpr size_t kMaxRaycastHits = 10;

}  // namespace

void GestureToActionQuickSelector::Describe(Fields<GestureToActionQuickSelector>& fields) {
  using Self = GestureToActionQuickSelector;
  fields.Required("touchGestureProcessor", &Self::processor_);
  fields.Required("playerLayers", &Self::player_layers_);
  fields.Required("actionSelectors", &Self::action_selectors_);
  fields.Required("selectorRoot", &Self::selector_root_);
  fields.Authored("holdTime", &Self::hold_time_);
  fields.Injected(&Self::analytics_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::physics_);
  fields.Injected(&Self::action_controller_);
  fields.Injected(&Self::action_library_);
  fields.Injected(&Self::room_);
}

void GestureToActionQuickSelector::OnCreate() {
  using Self = GestureToActionQuickSelector;
  subscriptions_ += processor_->OnGestureStarted.Subscribe(this, &Self::HandleGestureStarted);
  subscriptions_ += processor_->OnGestureContinued.Subscribe(this, &Self::HandleGestureContinued);
  subscriptions_ += processor_->OnGestureEnded.Subscribe(this, &Self::HandleGestureEnded);
  for (const Handle<ActionSelector>& selector : action_selectors_) {
    subscriptions_ += selector->OnSelected.Subscribe(this, &Self::HandleActionSelected);
    subscriptions_ += selector->OnDeselected.Subscribe(this, &Self::HandleActionDeselected);
  }
}

void GestureToActionQuickSelector::HandleGestureStarted(Vec2 position, float /*magnitude*/) {
  if (room_->IsInEditSpaceMode()) return;
  touching_local_player_ = IsTouchingLocalPlayer(position);
  touch_time_ = 0;
}

void GestureToActionQuickSelector::HandleGestureContinued(Vec2 position, float /*magnitude*/,
                                                          bool /*confirmed_non_tap*/) {
  // Nothing here sets touching_local_player_ back to true, so a finger that slides off and returns
  // doesn't resume the hold. Once the time is up, later calls stop here too, and the wheel opens
  // at most once in a gesture.
  if (room_->IsInEditSpaceMode() || !touching_local_player_ || times_up_) return;
  touching_local_player_ = IsTouchingLocalPlayer(position);
  if (!touching_local_player_) return;
  touch_time_ += DeltaTime();
  // With a hold_time_ of 1 and steps of 0.25 seconds, the fourth call brings the time up.
  times_up_ = touch_time_ >= hold_time_;
  // Availability is checked only at the moment the time runs out, so the buttons keep that state
  // while the wheel is open. If no action is available the wheel stays shut, and this gesture
  // doesn't try again.
  if (!times_up_ || !AreActionsAvailable()) return;

  selector_root_->SetPosition(Vec3(position, 0));
  SetShowing(true);
  analytics_->Send("avatarShortcutdialOpened");
}

void GestureToActionQuickSelector::HandleGestureEnded() {
  if (room_->IsInEditSpaceMode()) return;
  const std::string action_id = selected_action_id_;
  SetShowing(false);
  times_up_ = touching_local_player_ = false;
  if (!action_id.empty()) action_controller_->RequestActionByTriggerID(action_id);
  AnalyticEventSelectorClosed(action_id);
}

void GestureToActionQuickSelector::HandleActionSelected(const std::string& action_id) {
  // Stops a clear that DeselectNextFrame still has pending. Without this, sliding from one button
  // to the next would wipe the new id a frame later.
  StopAllRoutines();
  selected_action_id_ = action_id;
}

Task<> GestureToActionQuickSelector::DeselectNextFrame() {
  // A lifting finger leaves its button a frame before its gesture ends.
  co_await NextFrame();
  selected_action_id_.clear();
}

bool GestureToActionQuickSelector::IsTouchingLocalPlayer(Vec2 pixel) const {
  const Camera& camera = *cam_rig_->PrimaryCamera;
  std::array<CastHit, kMaxRaycastHits> buffer;
  const std::span<CastHit> hits =
      physics_->RaycastAll(camera.ScreenToRay(pixel), camera.FarClip, player_layers_, buffer);
  // A hit on the user's own avatar counts wherever it lies along the ray, even behind another
  // player's.
  return std::ranges::any_of(hits, [](const CastHit& hit) { return IsLocalPlayer(hit.Collider->Object()); });
}

bool GestureToActionQuickSelector::AreActionsAvailable() {
  const sim::ActionState* state = action_controller_->CurrentActionState();
  bool any_available = false;
  for (const Handle<ActionSelector>& selector : action_selectors_) {
    const bool available = action_library_->IsTriggerAvailableFromState(selector->ActionID, state);
    // The loop doesn't stop at the first available action, because each button needs its own state
    // set.
    selector->SetInteractable(available);
    any_available |= available;
  }
  return any_available;
}

void GestureToActionQuickSelector::SetShowing(bool showing) {
  showing_actions_ = showing;
  Object().Require<Animator>().SetBool("Visible", showing);
}

void GestureToActionQuickSelector::AnalyticEventSelectorClosed(const std::string& action_id) {
  AnalyticProperties properties;
  if (!action_id.empty()) {
    properties.emplace_back("idOfSelectedOption", action_id);
    // Case is ignored but only the start is compared: "DanceSpin" counts as a dance, "spinDance"
    // as an emote.
    properties.emplace_back("typeSelected", ToLowerAscii(action_id).starts_with("dance") ? "dance" : "emote");
  }
  analytics_->Send("avatarShortcutdialClosed", std::move(properties));
}

}  // namespace tandemere::client
