/*
 * Acts on confirmed taps in two ways, each component with its own subscription to a gesture
 * processor. TapToGo casts a ray at the ground, sends the point to the simulation and fades a
 * marker there. TapToSelectPopUpInteractable gathers several hits along the ray and searches them
 * first for a pop-up target, then for a prop or furniture slot, with the room's edit mode deciding
 * which results count.
 */
#include "client/Play/Input/Taps.h"

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Space/Interactables/Interactables.h"
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::client {
namespace {

constexpr float kMarkerSeconds = 1.5f;

}  // namespace

void TapToGo::Describe(Fields<TapToGo>& fields) {
  fields.Required("tapCount", &TapToGo::tap_count_);
  fields.Required("groundLayers", &TapToGo::ground_layers_);
  fields.Required("tapLocationMarker", &TapToGo::tap_location_marker_);
  fields.Required("touchGestureProcessor", &TapToGo::processor_);
  fields.Injected(&TapToGo::cam_rig_);
  fields.Injected(&TapToGo::physics_);
  fields.Injected(&TapToGo::action_controller_);
}

void TapToGo::OnCreate() {
  // Hidden until a tap lands on the ground.
  tap_location_marker_->Alpha = 0;
  tapped_ = processor_->OnTapConfirmed.Subscribe(this, &TapToGo::HandleTap);
}

void TapToGo::HandleTap(int count, Vec2 pixel) {
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  // A run of quick taps comes as one count, which must equal tap_count_ exactly: 2 doesn't pass
  // for 1.
  if (count != tap_count_ || !game || !action_controller_->CanMove()) return;
  const auto hit = physics_->Raycast(cam_rig_->PrimaryCamera->ScreenToRay(pixel), kInfinity, ground_layers_);
  if (!hit) return;

  sim::SetNavPointCmd command;
  command.targetPos = runner::ToFPVector3(hit->Point);
  game->SendCommand(command);
  Start(ShowMarker(hit->Point, kMarkerSeconds));
}

Task<> TapToGo::ShowMarker(Vec3 point, float duration) {
  tap_location_marker_->Object().SetPosition(point);
  // Alpha falls with elapsed time, so half of the duration leaves it near 0.5 at any steady frame
  // rate.
  for (float alpha = 1; alpha > 0; alpha -= DeltaTime() / duration) {
    tap_location_marker_->Alpha = alpha;
    co_await NextFrame();
  }
  tap_location_marker_->Alpha = 0;
}

namespace {

// Both searches take hits that come nearest first.

PopUpInteractable* FindPopUpInteractable(std::span<const CastHit> hits) {
  // A hit without a target doesn't end the search, so one behind a prop is still found: a prop,
  // then a pop-up target, gives the target.
  for (const CastHit& hit : hits) {
    const SceneObject& object = hit.Collider->Object();
    if (auto* target = object.Get<PopUpInteractable>()) return target;
    const auto* reference = object.Get<PopUpInteractableReference>();
    // A reference that points at nothing is passed over and the search goes on.
    if (reference && reference->PopUpInteractable) return reference->PopUpInteractable;
  }
  return nullptr;
}

/// The nearest prop or slot. At most one of the two is set: each hides what is behind it.
struct Clickable {
  InteractableCollider* Prop = nullptr;
  SpaceCustomizationSlot* Slot = nullptr;
};

Clickable FindClickable(std::span<const CastHit> hits) {
  for (const CastHit& hit : hits) {
    const SceneObject& object = hit.Collider->Object();
    if (auto* prop = object.Get<InteractableCollider>()) return {.Prop = prop};
    // A slot reference ends the search whatever it refers to, so nothing behind it can be clicked.
    if (const auto* slot = object.Get<SpaceCustomizationSlotReference>()) return {.Slot = slot->Reference()};
  }
  return {};
}

}  // namespace

void TapToSelectPopUpInteractable::Describe(Fields<TapToSelectPopUpInteractable>& fields) {
  using Self = TapToSelectPopUpInteractable;
  fields.Required("interactableLayer", &Self::interactable_layer_);
  fields.Required("touchGestureProcessor", &Self::processor_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::physics_);
  fields.Injected(&Self::pop_ups_);
  fields.Injected(&Self::room_);
}

void TapToSelectPopUpInteractable::OnCreate() {
  using Self = TapToSelectPopUpInteractable;
  subscriptions_ += processor_->OnTapConfirmed.Subscribe(this, &Self::HandleTap);
  subscriptions_ += processor_->OnGestureContinued.Subscribe(this, &Self::HandleGestureContinued);
}

void TapToSelectPopUpInteractable::HandleTap(int /*count*/, Vec2 pixel) {
  const Camera& camera = *cam_rig_->PrimaryCamera;
  // Room for kMaxRaycastHits hits along one ray. It is declared out here so that it lasts through
  // both searches below.
  std::array<CastHit, kMaxRaycastHits> buffer;
  const auto hits = physics_->RaycastAll(camera.ScreenToRay(pixel), camera.FarClip, interactable_layer_, buffer);

  const bool editing = room_->IsInEditSpaceMode();
  // While editing, pop-up targets aren't looked for, so a tap on one falls through to the deselect
  // below.
  if (PopUpInteractable* target = editing ? nullptr : FindPopUpInteractable(hits)) {
    pop_ups_->ManualSelect(*target);
    return;
  }
  const Clickable tapped = FindClickable(hits);
  // Reached by any tap that selected no pop-up target, even one that hit nothing, so tapping empty
  // space deselects too.
  pop_ups_->ManualDeselect();
  // The nearest clickable counts even if the mode can't use it: while editing, a prop in front of
  // a slot leaves Slot null, and nothing is clicked.
  if (editing && tapped.Slot) tapped.Slot->SendClick();
  if (!editing && tapped.Prop) tapped.Prop->SendClick();
}

void TapToSelectPopUpInteractable::HandleGestureContinued(Vec2 /*position*/, float /*magnitude*/,
                                                          bool confirmed_non_tap) {
  // A drag or a hold drops a selection that was made by hand and leaves any other pop-up alone.
  if (confirmed_non_tap && pop_ups_->IsCurrentPopUpManuallySelected()) pop_ups_->ManualDeselect();
}

}  // namespace tandemere::client
