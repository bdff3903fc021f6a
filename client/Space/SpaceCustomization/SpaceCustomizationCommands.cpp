/*
 * Lets the console decorate the room in two ways. The commands that show, hide, reset, randomize
 * or pick a category build the message a host would send and feed it to the bridge, so that they
 * exercise the same handlers as real requests. The commands for a single piece skip the bridge and
 * work on the ambience system or on the slot itself, because they start from what is shown now.
 * OnStart adds the commands, and they are dropped when the component is destroyed.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationCommands.h"

#include <algorithm>

#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Session/SimSessionManager.h"
#include "client/Space/Maps/Ambience/AmbienceSystem.h"
#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

using Ids = std::vector<std::string>;

// Keeps the order of the presets, which is the order in which `next` steps through them.
template <class Preset>
Ids IdsOf(const PresetList<Preset>& presets) {
  Ids ids;
  for (const std::shared_ptr<Preset>& preset : presets) ids.push_back(preset->UUID());
  return ids;
}

/// The id after the current one, wrapping round, or the first when there is no current one. One that isn't listed
/// stays.
std::string Following(const Ids& ids, const std::string& current) {
  // The second test keeps front() away from an empty list. An empty current id then isn't found
  // below and comes back as it is.
  if (current.empty() && !ids.empty()) return ids.front();
  auto position = std::ranges::find(ids, current);
  if (position == ids.end()) return current;
  // With the ids a, b and c, b gives c and c gives a. The iterator moves before it is compared, so
  // the last id meets end() and wraps instead of being read past the list.
  return ++position == ids.end() ? ids.front() : *position;
}

// The index has to stay below the size, and at() throws if it doesn't. An empty list therefore
// yields an exception and no id.
FBID RandomId(const Ids& ids) { return ids.at(static_cast<size_t>(RandomRange(0, static_cast<int>(ids.size())))); }

// Serves both the messages' colour type and the engine's, as each can be built from four numbers.
// Alpha is fixed at 1, so that only the hue and brightness vary.
template <class Colour>
Colour RandomColour() {
  return {RandomValue(), RandomValue(), RandomValue(), 1};
}

}  // namespace

void SpaceCustomizationCommands::Describe(Fields<SpaceCustomizationCommands>& fields) {
  using Self = SpaceCustomizationCommands;
  fields.Injected(&Self::console_);
  fields.Injected(&Self::bridge_);
  fields.Injected(&Self::session_);
  fields.Injected(&Self::room_);
  fields.Injected(&Self::models_);
  fields.Injected(&Self::ambience_);
  fields.Injected(&Self::presets_);
}

void SpaceCustomizationCommands::OnStart() {
  using Self = SpaceCustomizationCommands;
  // The space is looked up when the command runs and not when it is added, as the session may
  // change in between.
  commands_ += console_->Add("space_customization.show", "",
                             [this] { bridge_->SimulateIncomingMessage(FBShowEditSpaceModeRequest{CurrentSpace()}); });
  commands_ += console_->Add("space_customization.hide", "",
                             [this] { bridge_->SimulateIncomingMessage(FBHideEditSpaceModeRequest{}); });
  commands_ += console_->Add("space_customization.category category", "", [this](CustomizationCategory category) {
    bridge_->SimulateIncomingMessage(FBCategorySelectedRequest{category});
  });
  commands_ += console_->Add("space_customization.reset", "", this, &Self::Reset);
  commands_ += console_->Add("space_customization.randomize", "", this, &Self::Randomize);
  commands_ += console_->Add("space_customization.next slot randomizeColor", "", this, &Self::Next);
  commands_ += console_->Add("space_customization.randomize_color slot", "", this, &Self::RandomizeColor);
}

void SpaceCustomizationCommands::Reset() {
  std::vector<FBSpaceCustomization> entries;
  // A change touches only the pieces it lists, so every known id has to be named. An entry without
  // data is what sends walls, floor and furniture back to their defaults.
  for (const char* id : {kBackgroundSlotId, kLightingSlotId, kFxSlotId, kWallsSlotId, kFloorsSlotId}) {
    entries.push_back({id, std::nullopt});
  }
  for (const char* id : kFurnitureSlotIds) entries.push_back({id, std::nullopt});
  SimulateChange(std::move(entries));
}

void SpaceCustomizationCommands::Randomize() {
  using Data = FBCustomizationData;
  // The first three pieces take a preset and no colour, the walls and floor a colour and no model.
  // All ids are drawn before anything is sent, so a failed draw leaves the room as it was.
  std::vector<FBSpaceCustomization> entries{
      {kBackgroundSlotId, Data{RandomId(IdsOf(presets_->BackgroundColorsArray)), std::nullopt}},
      {kLightingSlotId, Data{RandomId(IdsOf(presets_->LightningsArray)), std::nullopt}},
      {kFxSlotId, Data{RandomId(IdsOf(presets_->FXsArray)), std::nullopt}},
      {kWallsSlotId, Data{std::nullopt, RandomColour<FBColor>()}},
      {kFloorsSlotId, Data{std::nullopt, RandomColour<FBColor>()}},
  };
  for (const char* id : kFurnitureSlotIds) {
    // The slot's id doubles as the category of its models, so the two must be spelled alike.
    entries.push_back({id, Data{RandomId(models_->GetModelsByCategory(id)), RandomColour<FBColor>()}});
  }
  SimulateChange(std::move(entries));
}

// The ambience pieces ignore `randomize_color`, and furniture that the room lacks is passed over.
void SpaceCustomizationCommands::Next(SlotIDs piece, bool randomize_color) {
  if (piece == SlotIDs::Background) {
    const Ids ids = IdsOf(presets_->BackgroundColorsArray);
    ambience_->SetAmbienceBackgroundColor(Following(ids, ambience_->CurrentBackgroundUUID()), 0);
  } else if (piece == SlotIDs::Lightning) {
    ambience_->SetAmbienceLighting(Following(IdsOf(presets_->LightningsArray), ambience_->CurrentLightingUUID()), 0);
  } else if (piece == SlotIDs::FX) {
    ambience_->SetAmbienceFX(Following(IdsOf(presets_->FXsArray), ambience_->CurrentFXUUID()));
  } else if (SpaceCustomizationSlot* slot = FindSlot(piece)) {
    NextModel(*slot, randomize_color);
  }
}

void SpaceCustomizationCommands::NextModel(SpaceCustomizationSlot& slot, bool randomize_color) {
  const Ids ids = models_->GetModelsByCategory(slot.SlotID());
  // Leaves alone a slot whose model isn't in its category, or that shows none. Without this,
  // Following would put the first model into an empty slot.
  if (std::ranges::count(ids, slot.CurrentModelUUID()) == 0) return;
  const std::string next = Following(ids, slot.CurrentModelUUID());
  // Without a new colour the overload that takes none is used, so no colour has to be made up
  // here.
  randomize_color ? slot.SetModel(next, RandomColour<Color>(), true) : slot.SetModel(next, true);
}

void SpaceCustomizationCommands::RandomizeColor(SlotIDs piece) {
  SpaceCustomizationSlot* slot = FindSlot(piece);
  // Names the current model again, since a slot takes its colour together with a model.
  if (slot) slot->SetModel(slot->CurrentModelUUID(), RandomColour<Color>(), true);
}

std::string SpaceCustomizationCommands::CurrentSpace() const { return session_->CurrentSpaceInstanceID().value_or(""); }

void SpaceCustomizationCommands::SimulateChange(std::vector<FBSpaceCustomization> entries) {
  bridge_->SimulateIncomingMessage(FBSpaceCustomizationsChangedRequest{CurrentSpace(), std::move(entries)});
}

SpaceCustomizationSlot* SpaceCustomizationCommands::FindSlot(SlotIDs piece) const {
  // Rules out the three ambience pieces, for which the subtraction below would wrap round to a
  // huge index, and values past the end of the array.
  if (piece < SlotIDs::Desk || piece > SlotIDs::Wardrobe) return nullptr;
  // Sofa is 5 and Desk is 3, which gives index 2, the sofa's id. A new piece of furniture must be
  // added at the same place in the enum and in the array.
  return room_->FindSlot(kFurnitureSlotIds[static_cast<size_t>(piece) - static_cast<size_t>(SlotIDs::Desk)]);
}

}  // namespace tandemere::client
