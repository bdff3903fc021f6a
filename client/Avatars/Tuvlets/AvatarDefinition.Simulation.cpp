/*
 * Converts an avatar definition, keyed by text, into the fixed fields of the simulation's
 * AvatarState. Two tables pair state fields with the definition's category and colour keys, and
 * ToAvatarState walks them. Model IDs pass through the content mapping to become integer skin IDs,
 * with one fallback number whenever a step yields nothing.
 */
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Avatars/TD2/Presentation/ContentMappingUtils.h"
#include "client/Avatars/presentation-layer/Skins.h"
#include "client/Session/FPExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "simulation/model/AvatarState.h"

namespace tandemere::client {
namespace {

using sim::AvatarState;

// Used alike for a part with no model, a model without a mapping and a mapping whose number cannot
// be extracted.
constexpr int32_t kNoSkin = 1;

// Each row holds a pointer to a member, so a new part needs a row here and no further code in
// ToAvatarState. The names must equal the keys under which the definition stores its models, or
// the lookup finds nothing and the part gets kNoSkin.
constexpr std::pair<int32_t AvatarState::*, const char*> kPartCategories[] = {{&AvatarState::HeadID, "Head"},
                                                                              {&AvatarState::HairID, "Hair"},
                                                                              {&AvatarState::EyebrowsID, "Eyebrows"},
                                                                              {&AvatarState::EyesID, "Eyes"},
                                                                              {&AvatarState::NoseID, "Nose"},
                                                                              {&AvatarState::MouthID, "Mouth"},
                                                                              {&AvatarState::EarsID, "Ears"},
                                                                              {&AvatarState::BeardID, "Beard"},
                                                                              {&AvatarState::GlassesID, "Glasses"},
                                                                              {&AvatarState::ShirtID, "ClothingTop"},
                                                                              {&AvatarState::PantsID, "ClothingBottom"},
                                                                              {&AvatarState::ShoesID, "Shoes"},
                                                                              {&AvatarState::GlovesID, "Gloves"},
                                                                              {&AvatarState::HatID, "Hat"},
                                                                              {&AvatarState::EarringsID, "Earrings"}};

constexpr std::pair<lockstep::ColorRGBA AvatarState::*, const char*> kColorIDs[] = {
    {&AvatarState::SkinColor, "Skin"},
    {&AvatarState::HairColor, "Hair"},
    {&AvatarState::EyebrowsColor, "Eyebrows"},
    {&AvatarState::EyesColor, "Eyes_Pupils"},
    {&AvatarState::GlassesColor, "Glasses_Frames"},
    {&AvatarState::BeardColor, "Beard"},
    {&AvatarState::ShirtColor, "Shirt"},
    {&AvatarState::PantsColor, "Bottoms"},
    {&AvatarState::ShoesColor, "Shoes"},
    {&AvatarState::GlovesColor, "Gloves"},
    {&AvatarState::EarringsColor, "Earring_Metal"}};

}  // namespace

AvatarState AvatarDefinition::ToAvatarState() const {
  AvatarState state = AvatarState::None();
  for (const auto& [part, category] : kPartCategories) state.*part = CurrentComponentModelToSkinID(category);
  // A colour the definition lacks arrives as kClear, from GetColor.
  for (const auto& [color, id] : kColorIDs) state.*color = FPExtensions::ToColorRGBA(GetColor(id));
  // These four have no colour key in the table above, so they are given a fixed value.
  state.EarsColor = state.HeadColor = state.MouthColor = state.NoseColor = FPExtensions::ToColorRGBA(engine::kBlack);
  // The position carries the meaning: x is size, y muscles, z curves and w height. A definition
  // with only Height at 0.8 gives 0.5, 0.5, 0.5, 0.8, as GetFloat returns 0.5 for a missing
  // number.
  state.BodyType =
      FPExtensions::ToFPVector4({GetFloat("Size"), GetFloat("Muscles"), GetFloat("Curves"), GetFloat("Height")});
  return state;
}

int32_t AvatarDefinition::CurrentComponentModelToSkinID(std::string_view category_id) const {
  // A missing category, a null model and an empty ID all become the empty string here, and so take
  // the same quiet way out. Only a real ID that fails further on is logged.
  const std::string model_id = GetModel(category_id).value_or("");
  if (model_id.empty()) return kNoSkin;
  const std::optional<std::string> skin = ContentMappingUtils::TryGetSkinIDFromOldSkinID(model_id);
  if (!skin) {
    TD_LOG_WARNING("No mapping found for {0}!", category_id);
    return kNoSkin;
  }
  const std::optional<int32_t> skin_id = IdHandling::TryExtractInt(*skin);
  if (!skin_id) {
    TD_LOG_WARNING("Parsing error! Check if ContentMapping \"metagame_id\" field is correct on element {0}", model_id);
  }
  return skin_id.value_or(kNoSkin);
}

}  // namespace tandemere::client
