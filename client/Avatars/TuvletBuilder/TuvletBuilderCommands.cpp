/*
 * Turns typed console commands into the kind of requests the host sends, and passes them to the
 * bridge as simulated incoming messages. Initialize registers the commands, and commands_ holds
 * the registrations until Dispose resets it. Edits to a model, colour or number go through
 * SendEdit, one component to a message, while whole looks go through SendLocalAppearance under the
 * local account. The state carried from one command to the next is previous_indexes_, the last
 * index per category, from which a step to the next model starts.
 */
#include "client/Avatars/TuvletBuilder/TuvletBuilderCommands.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/Colours.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

// These share an argument with real list positions, so they are negative. ResolveModelIndex acts
// on the last two; kNoModel passes through it and becomes an empty model ID in SetModel, as does
// any other negative number.
constexpr int kNoModel = -1;
constexpr int kNextModel = -2;
constexpr int kRandomModel = -3;

// SetModel uses such a name twice, to look up the models and to parse a ComponentType, so the
// spelling has to suit both.
constexpr const char* kCategories[] = {"Beard",       "Eyes",           "Nose",  "Ears",    "Mouth",
                                       "ClothingTop", "ClothingBottom", "Shoes", "Gloves",  "Hair",
                                       "Eyebrows",    "Glasses",        "Hat",   "Earrings"};
constexpr const char* kColorIDs[] = {"Beard",  "Earring_Metal", "Eyebrows",       "Eyes_Pupils", "Glasses_Frames",
                                     "Gloves", "Hair",          "Necklace_Chain", "Skin",        "Bottoms",
                                     "Scarf",  "Shirt",         "Shoes"};
constexpr const char* kFloatIDs[] = {"Height", "Size", "Muscles", "Curves"};

void WarnOutOfRange(int index, int count) {
  TD_LOG_FORCE(LogType::Warning, "Model index out of range: {0} should be 0–{1}", index, count - 1);
}

}  // namespace

void TuvletBuilderCommands::Describe(Dependencies<TuvletBuilderCommands>& fields) {
  fields.Injected(&TuvletBuilderCommands::tuvlet_builder_);
  fields.Injected(&TuvletBuilderCommands::asset_library_);
  fields.Injected(&TuvletBuilderCommands::local_user_);
  fields.Injected(&TuvletBuilderCommands::bridge_);
  fields.Injected(&TuvletBuilderCommands::console_);
}

void TuvletBuilderCommands::Initialize() {
  using Self = TuvletBuilderCommands;
  commands_ += console_->Add("tb.show", "Shows the tuvlet builder",
                             [this] { bridge_->SimulateIncomingMessage(FBShowAvatarEditorRequest{}); });
  commands_ += console_->Add("tb.hide", "Hides the tuvlet builder", this, &Self::SaveAndHide);
  commands_ += console_->Add("tb.component-type-selected componentType",
                             "Sets component type which is currently selected", this, &Self::SelectComponentType);
  commands_ += console_->Add("tb.dump-avatar", "Logs the definition of the current avatar", [] {});
  commands_ += console_->Add("tb.set-all modelIndex",
                             "Sets all components to a specified model index, randomizes colors and scalars", this,
                             &Self::SetAll);
  commands_ += console_->Add("tb.set-model componentType modelIndex", "Sets a component to a specified model index",
                             this, &Self::SetModel);
  commands_ +=
      console_->Add("tb.set-float floatID value", "Sets a floatID to a specified value", this, &Self::SetFloat);
  commands_ +=
      console_->Add("tb.set-color colorID color", "Sets a colorID to a specified colour", this, &Self::SetColor);
  commands_ += console_->Add("avatar.set-marketing templateIndex", "", this, &Self::SetMarketing);
}

void TuvletBuilderCommands::SaveAndHide() {
  const TuvletBuilderView* view = tuvlet_builder_->View();
  // CurrentAvatarDefinition throws without an avatar, so HasTuvletInstance is asked first. With no
  // view or no avatar, just the hide request goes out.
  if (view && view->HasTuvletInstance()) SendLocalAppearance(view->CurrentAvatarDefinition());
  bridge_->SimulateIncomingMessage(FBHideAvatarEditorRequest{});
}

void TuvletBuilderCommands::SelectComponentType(ComponentType type) {
  bridge_->SimulateIncomingMessage(FBComponentTypeSelectedRequest{type});
}

void TuvletBuilderCommands::SetModel(const std::string& category, int index) {
  const std::vector<std::string>& models = asset_library_->GetModelsByCategory(category);
  const int count = static_cast<int>(models.size());
  index = ResolveModelIndex(category, index, count);
  if (index >= count) return WarnOutOfRange(index, count);
  SendEdit({.Type = ParseEnum<ComponentType>(category).value_or(ComponentType::Unspecified),
            .ModelId = FBID(index < 0 ? "" : models[static_cast<size_t>(index)])});
}

// With 5 models, a remembered 4 steps to 5 % 5 = 0, and a remembered -1 steps to 0. A category not
// used before starts from the map's default of 0, so its first step gives 1. An explicit index is
// remembered before SetModel checks its range: after 99 the next step gives 100 % 5 = 0.
int TuvletBuilderCommands::ResolveModelIndex(const std::string& category, int index, int count) {
  // Drawing from kNoModel instead of 0 lets a random pick leave the part off. The pick is not
  // remembered, so a later step goes on from the last explicit or stepped index.
  if (index == kRandomModel) return RandomRange(kNoModel, count);
  int& previous = previous_indexes_[category];
  if (index != kNextModel) return previous = index;
  // The sum is 64-bit because the remembered index may be the largest int. The test of count below
  // avoids a remainder by zero.
  const int64_t next = int64_t{previous} + 1;
  return previous = static_cast<int>(count > 0 ? next % count : next);
}

void TuvletBuilderCommands::SetColor(const std::string& color_id, Color color) {
  // The key alone says what is coloured, so the entry travels on a Body component with an empty
  // model ID, as the numbers in SetFloat do.
  const FBComponentColor entry{color_id, {color.R, color.G, color.B, color.A}};
  SendEdit({.Type = ComponentType::Body, .ModelId = FBID(""), .Colors = {entry}});
}

void TuvletBuilderCommands::SetFloat(const std::string& float_id, float value) {
  const FBComponentScalar entry{float_id, value};
  SendEdit({.Type = ComponentType::Body, .ModelId = FBID(""), .Scalars = {entry}});
}

// Sends up to 31 messages: 14 models, 13 colours and 4 numbers. An index too high for one category
// warns and skips that category, and the rest go on. Stepping and random picks are resolved per
// category.
void TuvletBuilderCommands::SetAll(int model_index) {
  for (const char* category : kCategories) SetModel(category, model_index);
  for (const char* id : kColorIDs) SetColor(id, ColourHSV{RandomValue(), RandomValue(), RandomValue()}.ToRGB());
  for (const char* id : kFloatIDs) SetFloat(id, RandomValue());
}

void TuvletBuilderCommands::SetMarketing(int index) {
  const auto& templates = asset_library_->AvatarsMarketing;
  const int count = static_cast<int>(templates.size());
  // The warning does not end the command: an index that is too high still sends the base template.
  // A negative index sends it too, without a warning.
  if (index >= count) WarnOutOfRange(index, count);
  const bool listed = index >= 0 && index < count;
  const auto& chosen = listed ? templates[static_cast<size_t>(index)] : asset_library_->AvatarBaseTemplate;
  SendLocalAppearance(chosen->Definition);
}

void TuvletBuilderCommands::SendEdit(FBAvatarComponent component) {
  bridge_->SimulateIncomingMessage(FBSetEditedAvatarComponentsRequest{{std::move(component)}});
}

void TuvletBuilderCommands::SendLocalAppearance(const AvatarDefinition& definition) {
  const FBAccountAppearance local{local_user_->LocalAccountID(), AvatarDefinition::ToFBAvatarAppearance(definition)};
  bridge_->SimulateIncomingMessage(FBUpdateAvatarAppearanceRequest{{local}});
}

}  // namespace tandemere::client
