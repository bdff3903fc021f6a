/*
 * Holds the catalogue's lookups and turns an avatar's plain data into what the builder needs. Init
 * indexes the models of all categories by id, and the lookups and the validation read that index,
 * so it has to run before them; TuvletInstaller has the container call it when the library is
 * instantiated. GetShapeValues depends on its argument alone and blends "Size", "Muscles" and
 * "Curves" into blend shape weights. ReadField parses a look from authored data.
 */
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"

#include <algorithm>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/Tuvlets/TuvletPartFilters.h"
#include "client/Shell/Utility/MathHelpers.h"
#include "platform/engine/render/Material.h"

namespace tandemere::client {
namespace {

constexpr size_t kNumShapes = 7;
// The order is that of the columns in the body shape cubes: GetShapeValues uses one index for
// both.
constexpr std::array<const char*, kNumShapes> kShapeNames{"Female_Slim", "Female_Fat", "Female_Strong", "Male_Default",
                                                          "Male_Slim",   "Male_Fat",   "Male_Strong"};

constexpr BodyShapeCube kSmallBodies = SmallBodies(1);

}  // namespace

void ComponentTypeDefinition::Describe(Fields<ComponentTypeDefinition>& fields) {
  fields.Required("ComponentTypeID", &ComponentTypeDefinition::ComponentTypeID);
  fields.Required("ModelSet", &ComponentTypeDefinition::ModelSet);
}

void AnimBoneMod::Describe(Fields<AnimBoneMod>& fields) {
  fields.Required("paramName", &AnimBoneMod::ParamName);
  fields.Authored("parentBones", &AnimBoneMod::ParentBones);
  fields.Authored("childBones", &AnimBoneMod::ChildBones);
  fields.Required("scaleMin", &AnimBoneMod::ScaleMin);
  fields.Required("scaleMax", &AnimBoneMod::ScaleMax);
}

void TuvletAssetLibrary::Describe(Fields<TuvletAssetLibrary>& fields) {
  fields.Required("ComponentTypeDefinitions", &TuvletAssetLibrary::ComponentTypeDefinitions);
  fields.Required("AvatarBaseTemplate", &TuvletAssetLibrary::AvatarBaseTemplate);
  fields.Authored("AvatarsMarketing", &TuvletAssetLibrary::AvatarsMarketing);
  fields.Required("TuvletPartFilters", &TuvletAssetLibrary::PartFilters);
  fields.Required("TuvletDefaultAnimatorController", &TuvletAssetLibrary::TuvletDefaultAnimatorController);
  fields.Required("TuvletDefaultAvatar", &TuvletAssetLibrary::TuvletDefaultAvatar);
  fields.Required("GhostMaterial", &TuvletAssetLibrary::GhostMaterial);
  fields.Authored("boneMods", &TuvletAssetLibrary::BoneMods);
}

void TuvletAssetLibrary::Init() {
  // Starts from an empty index, so that calling Init again doesn't report every id as repeated.
  models_ = {};
  for (const ComponentTypeDefinition& category : ComponentTypeDefinitions) {
    models_.Add(Require(category.ModelSet, "model set"), TD_CALL_SITE);
  }
}

const TDModelTemplate* TuvletAssetLibrary::GetModelByID(std::string_view model_id) const {
  return models_.Find(model_id, TD_CALL_SITE);
}

const std::vector<std::string>& TuvletAssetLibrary::GetModelsByCategory(std::string_view category_id) const {
  return models_.IdsOf(category_id);
}

// An empty model counts as valid, and so does a definition without models. The check stops at the
// first unknown id, so only that one is warned about.
bool TuvletAssetLibrary::ValidateTuvletDefn(const AvatarDefinition& definition) const {
  return std::ranges::all_of(definition.Models,
                             [this](const auto& model) { return model.IsEmpty() || GetModelByID(*model.ModelID); });
}

ByID<float> TuvletAssetLibrary::GetShapeValues(const AvatarDefinition& definition) {
  const float size = definition.GetFloat("Size");
  // Each cube spans the bodies from medium to one extreme, and both have to agree at the medium
  // end, or the shape would jump as the size passes 0.5. Sizes of 0.3 and 0.7 both give an extreme
  // of 0.4, the first towards the small bodies and the second towards the large.
  const BodyShapeCube& t = size >= 0.5f ? kLargeBodies : kSmallBodies;
  const float extreme = 2 * std::abs(size - 0.5f);
  const float muscular = definition.GetFloat("Muscles");
  const float straight = 1 - definition.GetFloat("Curves");

  ByID<float> weights;
  for (size_t i = 0; i < kNumShapes; ++i) {
    weights[kShapeNames[i]] = MathHelpers::TriLerp2(extreme, muscular, straight, t[0][i], t[1][i], t[2][i], t[3][i],
                                                    t[4][i], t[5][i], t[6][i], t[7][i]);
  }
  return weights;
}

namespace {

// A missing key reads as an empty list, which makes all three sections optional.
std::vector<Node> MembersOf(const Node& json, std::string_view key) {
  return json.Has(key) ? json[key].Members() : std::vector<Node>();
}

}  // namespace

void ReadField(const Node& node, AvatarDefinition& definition, const FieldContext& context) {
  node.AllowOnly({"Models", "Colors", "Floats"});
  // Whatever the definition held before is dropped, so that the result comes from this node alone.
  definition = {};
  for (const Node& model : MembersOf(node, "Models")) definition.SetModel(model.Key(), model.AsText());
  for (const Node& member : MembersOf(node, "Colors")) {
    Color color;
    engine::ReadField(member, color, context);
    definition.SetColor(member.Key(), color);
  }
  for (const Node& number : MembersOf(node, "Floats")) definition.SetFloat(number.Key(), number.AsFloat());
}

}  // namespace tandemere::client
