/*
 * Stands between the host and the pieces of the room. Slots and fixed objects register themselves,
 * and the tables built from that are what requests are resolved against. Requests arrive over the
 * bridge, act on the pieces or the ambience system, and are answered under their own id. In the
 * other direction a tap on a slot is reported to the host and raised as a signal, as are the
 * changes of edit mode, for listeners such as the camera controller.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"

#include <algorithm>
#include <exception>

#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Session/SceneComponentInstaller.h"
#include "client/Space/Maps/Ambience/AmbienceSystem.h"
#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationCamController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationCommands.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void SpaceCustomizationObject::Describe(Fields<SpaceCustomizationObject>& fields) {
  using Self = SpaceCustomizationObject;
  fields.Injected(&Self::room_controller_);
  fields.Required("slotID", &Self::slot_id_);
  fields.Required("tdModel", &Self::td_model_);
  fields.Authored("defaultColor", &Self::default_color_);
}

void SpaceCustomizationObject::SetColor(const Color& colour) { ColourRoomModel(*td_model_, colour); }

void SpaceCustomizationObject::OnEnable() {
  // The default colour goes on before the piece can be found by its id, so it can't overwrite a
  // colour that a request has set.
  Reset();
  room_controller_->RegisterObject(*this);
}

void SpaceCustomizationObject::OnDisable() {
  if (room_controller_) room_controller_->UnRegisterObject(*this);
}

namespace {

FBSlotDetails DetailsOf(const SpaceCustomizationSlot& slot) {
  // Only the first tag is reported, and a slot without tags makes at(0) throw.
  return {slot.SlotID(), {slot.Tags().at(0)}, std::vector{CustomizationCategory::FURNITURE}};
}

/// Empty when the entry names none.
std::string ModelOf(const FBSpaceCustomization& entry) {
  const std::optional<FBCustomizationData>& data = entry.CustomizationData;
  // Three things can be absent: the data, its model and the model's value. An entry that holds
  // just a colour gives an empty id too.
  return data && data->ModelAssetId ? data->ModelAssetId->Value.value_or("") : "";
}

Color ColourOf(const FBCustomizationData& data) {
  // Data without a colour means white, which leaves a tinted model's own colours as they are.
  return data.Color ? Color{data.Color->R, data.Color->G, data.Color->B, data.Color->A} : kWhite;
}

}  // namespace

void SpaceCustomizationRoomController::Describe(Fields<SpaceCustomizationRoomController>& fields) {
  fields.Injected(&SpaceCustomizationRoomController::bridge_);
  fields.Injected(&SpaceCustomizationRoomController::ambience_);
}

void SpaceCustomizationRoomController::OnStart() {
  // The response goes out after the work, so the host hears of edit mode only when slots and
  // listeners have been told.
  requests_ += bridge_->SubscribeToTask<FBShowEditSpaceModeRequest>([this](const auto&, const RequestId& id) {
    ShowEditSpaceMode();
    bridge_->SendResponseToNative(FBShowEditSpaceModeResponse{}, id);
  });
  requests_ += bridge_->SubscribeToTask<FBHideEditSpaceModeRequest>([this](const auto&, const RequestId& id) {
    HideEditSpaceMode();
    bridge_->SendResponseToNative(FBHideEditSpaceModeResponse{}, id);
  });
  requests_ += bridge_->SubscribeToTask<FBCategorySelectedRequest>([this](const auto& request, const RequestId& id) {
    // Furniture is the exception because it is framed piece by piece, once a slot is tapped. The
    // other categories concern the room as a whole.
    if (request.Category != CustomizationCategory::FURNITURE) OnEntireRoomSelected.Raise();
    bridge_->SendResponseToNative(FBCategorySelectedResponse{}, id);
  });
  requests_ += bridge_->SubscribeToTask<FBGetSpaceSlotIdsRequest>([this](const auto&, const RequestId& id) {
    bridge_->SendResponseToNative(FBGetSpaceSlotIdsResponse{.SlotDetails = GetAllSlotDetails()}, id);
  });
  requests_ += bridge_->SubscribeToTask(this, &SpaceCustomizationRoomController::HandleCustomizationsChanged);
}

// The pieces.

void SpaceCustomizationRoomController::RegisterSlot(SpaceCustomizationSlot& slot) {
  // A second entry for the same slot would subscribe again, and one tap would then be reported
  // twice.
  if (std::ranges::count(all_slots_, &slot, &RegisteredSlot::Slot) > 0) return;
  all_slots_.push_back({
      .Slot = &slot,
      .Clicked = slot.OnClick.Subscribe(this, &SpaceCustomizationRoomController::HandleSlotClick),
      .ModelUpdated = slot.OnModelUpdate.Subscribe([this](auto& updated) { OnSlotModelUpdated.Raise(updated); }),
  });
  // An id that is taken keeps its first slot. The later one is still in the list, and so takes
  // part in edit mode, but FindSlot doesn't return it.
  all_slots_by_id_.emplace(slot.SlotID(), &slot);
}

void SpaceCustomizationRoomController::UnRegisterSlot(SpaceCustomizationSlot& slot) {
  const auto listed = std::ranges::find(all_slots_, &slot, &RegisteredSlot::Slot);
  // A slot that was never listed stops here, before the table by id is touched.
  if (listed == all_slots_.end()) return;
  // The entry holds the subscriptions to the slot's signals, so they go together with it.
  all_slots_.erase(listed);
  all_slots_by_id_.erase(slot.SlotID());
}

void SpaceCustomizationRoomController::RegisterObject(SpaceCustomizationObject& object) {
  all_objects_by_id_.emplace(object.SlotID(), &object);
}

void SpaceCustomizationRoomController::UnRegisterObject(SpaceCustomizationObject& object) {
  all_objects_by_id_.erase(object.SlotID());
}

SpaceCustomizationSlot* SpaceCustomizationRoomController::FindSlot(std::string_view id) const {
  const auto entry = all_slots_by_id_.find(id);
  // Null is an ordinary answer, as rooms differ in their furniture.
  return entry == all_slots_by_id_.end() ? nullptr : entry->second;
}

std::vector<FBSlotDetails> SpaceCustomizationRoomController::GetAllSlotDetails() const {
  std::vector<FBSlotDetails> details;
  details.reserve(all_slots_.size() + 2);
  for (const RegisteredSlot& entry : all_slots_) details.push_back(DetailsOf(*entry.Slot));
  // The five fixed pieces have no tags, and are listed whether or not an object for them is
  // registered.
  details.push_back({kBackgroundSlotId, {}, std::vector{CustomizationCategory::SKYBOX}});
  details.push_back({kLightingSlotId, {}, std::vector{CustomizationCategory::ILLUMINATION}});
  details.push_back({kWallsSlotId, {}, std::vector{CustomizationCategory::WALLPAPER}});
  details.push_back({kFloorsSlotId, {}, std::vector{CustomizationCategory::FLOORING}});
  details.push_back({kFxSlotId, {}, std::vector{CustomizationCategory::FX}});
  return details;
}

// Edit mode.

void SpaceCustomizationRoomController::ShowEditSpaceMode() {
  is_in_edit_space_mode_ = true;
  // The slots change before the signal, so that listeners find them ready to be tapped.
  // HideEditSpaceMode keeps the same order.
  for (const RegisteredSlot& entry : all_slots_) entry.Slot->SetAvailable();
  OnShowEditSpaceMode.Raise();
}

void SpaceCustomizationRoomController::HideEditSpaceMode() {
  is_in_edit_space_mode_ = false;
  for (const RegisteredSlot& entry : all_slots_) entry.Slot->SetDisabled();
  OnHideEditSpaceMode.Raise();
}

void SpaceCustomizationRoomController::HandleSlotClick(SpaceCustomizationSlot& slot) {
  // Resets every slot, the tapped one included, and selects afterwards. At most one is then
  // selected, without any record of the previous one.
  for (const RegisteredSlot& entry : all_slots_) entry.Slot->SetAvailable();
  slot.SetSelected();
  // The details are built before the signal is raised, so a slot without tags fails here and the
  // camera doesn't move.
  bridge_->SendRequestToNative(FBRequestEditSpaceCustomizationRequest{DetailsOf(slot)});
  OnSlotClick.Raise(slot);
}

// Customisations.

void SpaceCustomizationRoomController::HandleCustomizationsChanged(const FBSpaceCustomizationsChangedRequest& request,
                                                                   const RequestId& id) {
  // One model that this version doesn't have must not leave the rest of the room undecorated.
  std::exception_ptr first_failure;
  for (const FBSpaceCustomization& entry : request.SpaceCustomizations) {
    try {
      Apply(entry);
    } catch (const Error&) {
      // If the second of three entries fails, the first and third are still applied and the
      // second's error is the one reported. Later failures are dropped. An exception that isn't an
      // Error ends the loop at once.
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  // The bridge makes an error response of it.
  if (first_failure) std::rethrow_exception(first_failure);
  // Reached only when every entry went through, so that a request never gets both an error and a
  // success.
  bridge_->SendResponseToNative(FBSpaceCustomizationsChangedResponse{}, id);
}

// The fixed ids are tested first, and whatever is left is looked up as furniture. An id that this
// room doesn't know is passed over and is no failure.
void SpaceCustomizationRoomController::Apply(const FBSpaceCustomization& entry) {
  const std::string& id = entry.SlotId.ToString();
  const std::optional<FBCustomizationData>& data = entry.CustomizationData;
  if (id == kBackgroundSlotId) {
    // The ambience pieces have no separate reset: an entry without data arrives here as an empty
    // id.
    ambience_->SetAmbienceBackgroundColor(ModelOf(entry), 0);
  } else if (id == kLightingSlotId) {
    ambience_->SetAmbienceLighting(ModelOf(entry), 0);
  } else if (id == kFxSlotId) {
    ambience_->SetAmbienceFX(ModelOf(entry));
  } else if (id == kWallsSlotId || id == kFloorsSlotId) {
    const auto object = all_objects_by_id_.find(id);
    if (object == all_objects_by_id_.end()) return;
    // No data brings back the piece's default colour, while data without a colour paints it white.
    data ? object->second->SetColor(ColourOf(*data)) : object->second->Reset();
  } else if (SpaceCustomizationSlot* slot = FindSlot(id)) {
    // Here too the absence of data means a reset. With data, model and colour are set in one call,
    // so the slot never shows the new model in the old colour.
    data ? slot->SetModel(ModelOf(entry), ColourOf(*data), true) : slot->Reset();
  }
}

namespace {

class SpaceCustomizationRoomControllerInstaller final
    : public SceneComponentInstaller<SpaceCustomizationRoomController> {
  // Binds the controller under its signal interface as well, so that a class can listen to edit
  // mode while depending on nothing else of it.
  void Refine(Binder<SpaceCustomizationRoomController>& binder) override { binder.As<RoomEditSignals>(); }
};

class SpaceCustomizationAssetLibraryInstaller final : public Installer {
 public:
  static void Describe(Fields<SpaceCustomizationAssetLibraryInstaller>& fields) {
    fields.Required("library", &SpaceCustomizationAssetLibraryInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    using Library = SpaceCustomizationAssetLibrary;
    // The asset comes from the scene's settings and is shared, not created here. Its index is
    // built on instantiation, ahead of the first lookup.
    container.Bind<Library>().FromInstance(library_).OnInstantiated(&Library::Init);
  }

  std::shared_ptr<SpaceCustomizationAssetLibrary> library_;
};

}  // namespace

// Each installer is registered next to the type it provides, followed by the components that a
// scene can place.
void RegisterSpaceCustomization(Engine& engine) {
  engine.Register<SpaceCustomizationRoomControllerInstaller, SpaceCustomizationRoomController>();
  engine.Register<SpaceCustomizationAssetLibraryInstaller, SpaceCustomizationAssetLibrary>();
  engine.Register<SpaceCustomizationSlot, SpaceCustomizationSlotReference, SpaceCustomizationSwapAnimation>();
  engine.Register<SpaceCustomizationObject, SpaceCustomizationCamController, SpaceCustomizationCommands>();
}

}  // namespace tandemere::client
