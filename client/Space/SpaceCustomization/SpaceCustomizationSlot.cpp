/*
 * Puts one model at a time into a slot and keeps its pulses, tap colliders and swap effect in step
 * with it. When enabled, a slot first shows its default and then registers with the room
 * controller. A model change goes through the three-argument SetModel, which empties the
 * container, builds and colours the new model, binds both pulses to its renderers, and only then
 * tells listeners and starts the swap effect. SetAvailable, SetSelected and SetDisabled touch the
 * pulses and colliders but not the model.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Space/Interactables/Interactables.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/tween/Tweens.h"

namespace tandemere::client {
namespace {

/// The furniture that the host sends on arrival is simply there.
constexpr double kQuietSeconds = 2;
/// How long a new model stays hidden in the swap effect.
constexpr float kHiddenSeconds = 0.2f;

}  // namespace

void SpaceCustomizationSlot::Describe(Fields<SpaceCustomizationSlot>& fields) {
  using Self = SpaceCustomizationSlot;
  fields.Required("defaultModelUUID", &Self::default_model_uuid_);
  fields.Required("defaultColor", &Self::default_color_);
  fields.Required("slotID", &Self::slot_id_);
  fields.Required("tags", &Self::tags_);
  fields.Required("modelContainer", &Self::model_container_);
  fields.Required("clickableColliders", &Self::clickable_colliders_);
  fields.Required("availableFX", &Self::available_fx_);
  fields.Required("selectedFX", &Self::selected_fx_);
  fields.Authored("swapAnimation", &Self::swap_animation_);
  fields.Injected(&Self::asset_library_);
  fields.Injected(&Self::room_controller_);
  fields.Injected(&Self::vfx_manager_);
}

void SpaceCustomizationSlot::OnEnable() {
  // Runs before registering, so that whoever finds the slot through the controller finds it with a
  // model. Enabling it again also goes back to the default.
  Reset();
  room_controller_->RegisterSlot(*this);
}

void SpaceCustomizationSlot::OnDisable() {
  // The handle is empty once the controller is destroyed, and then there is no registration to
  // undo.
  if (room_controller_) room_controller_->UnRegisterSlot(*this);
}

// The model.

TDModel* SpaceCustomizationSlot::TDModel() const { return td_model_; }

void SpaceCustomizationSlot::SetModel(std::string uuid, Color colour, bool play_vfx_animation) {
  // Compared now, because RemoveModel clears the current id below.
  const bool same_model = uuid == current_model_uuid_;
  if (same_model && current_color_ == colour) return;
  // Looked up before anything is removed, so that the throw below leaves the old model standing.
  const TDModelTemplate* model = asset_library_->GetModelByID(uuid);
  if (!model) throw ArgumentError(Format("The slot '{0}' can't show the unknown model '{1}'.", slot_id_, uuid));

  RemoveModel();
  td_model_ = &model->Instantiate(*model_container_);
  ColourRoomModel(*td_model_, colour);
  td_model_->Object().SetActive(true);
  current_model_uuid_ = std::move(uuid);
  current_color_ = colour;
  InitializeFXs();
  OnModelRebuilt.Raise();
  // A change of colour alone ends here: the model was rebuilt, but it isn't announced as another
  // one or animated.
  if (same_model) return;

  // Raised while the model still has its full size, by which the edit camera frames it.
  OnModelUpdate.Raise(*this);
  if (play_vfx_animation && IsVFXAllowed()) PlaySwapModelVFX(td_model_->Object());
}

void SpaceCustomizationSlot::SetModel(std::string uuid, bool play_vfx_animation) {
  // With nothing shown there is no current colour, so the default one is used.
  SetModel(std::move(uuid), current_color_.value_or(default_color_), play_vfx_animation);
}

void SpaceCustomizationSlot::RemoveModel() {
  // The sequence scales the model that is about to be destroyed.
  sequence_.Kill();
  // At once, so that the pulses don't collect the old renderers. Their tweens die with them.
  while (!model_container_->Children().empty()) model_container_->Child(0).DestroyNow();
  current_model_uuid_.clear();
  current_color_.reset();
}

bool SpaceCustomizationSlot::IsVFXAllowed() const { return Time().Real().Now() - started_at_ > kQuietSeconds; }

void SpaceCustomizationSlot::PlaySwapModelVFX(SceneObject& target) {
  swap_effect_.Stop();
  // Hidden for 0.2 seconds, the model then jumps to full size, as that tween lasts 0 seconds.
  // Without a swap animation this is all; with one, the shake follows from full size.
  target.SetLocalScale(kZero);
  sequence_ = tween::NewSequence(*this).ThenWait(kHiddenSeconds).Then(tween::Scale(target, Vec3(1), 0));
  if (!swap_animation_) return;

  const SpaceCustomizationSwapAnimation& swap = *swap_animation_;
  if (swap.VFXEvent) swap_effect_ = OwnedEffect(*vfx_manager_, vfx_manager_->PlayVFXEvent(swap.VFXEvent, &Object()));
  sequence_.Then(tween::ShakeScale(
      target, {.Seconds = swap.ModelScaleDuration, .Strength = swap.WobblyStrength, .Vibrato = swap.Vibrato}));
}

// The looks.

void SpaceCustomizationSlot::SetAvailable() {
  // Both pulses work on the same container, so one goes off before the other comes on.
  selected_fx_->Disable();
  available_fx_->Enable();
  SetColliders(true);
}

void SpaceCustomizationSlot::SetSelected() {
  available_fx_->Disable();
  selected_fx_->Enable();
  SetColliders(false);
}

void SpaceCustomizationSlot::SetDisabled() {
  available_fx_->Disable();
  selected_fx_->Disable();
  SetColliders(false);
}

void SpaceCustomizationSlot::InitializeFXs() {
  for (const Handle<InteractableFX>& pulse : {available_fx_, selected_fx_}) {
    pulse->Initialize(*model_container_);
    // A pulse that was on is enabled once more, to go on with the new renderers.
    if (pulse->IsEnabled()) pulse->Enable();
  }
}

void SpaceCustomizationSlot::SetColliders(bool enabled) {
  for (const Handle<Collider>& collider : clickable_colliders_) collider->SetEnabled(enabled);
}

void ColourRoomModel(TDModel& model, const Color& colour) {
  constexpr char kColorIdCustom1[] = "Skin";
  constexpr char kColorIdCustom2[] = "Custom";
  constexpr float kDarkness = 0.7f;

  // For example, (0, 0.5, 1) becomes (0, 0.35, 0.7). The alpha is 1 whatever the given colour has.
  const Color darker{kDarkness * colour.R, kDarkness * colour.G, kDarkness * colour.B, 1};
  TDLiveMeshContext context;
  context.ColorsList = {{kColorIdCustom1, colour}, {kColorIdCustom2, darker}};
  context.Init();
  model.GenerateWithContext(context);
}

}  // namespace tandemere::client
