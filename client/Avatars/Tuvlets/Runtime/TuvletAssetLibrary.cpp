/*
 * Indexes the authored models by id and by category, and turns an avatar's body numbers into blend
 * weights. Init fills both indexes and has to run before the lookups, which only read them.
 * Validation goes through the lookup by id, while the body shapes need no index at all.
 */
#include "client/Avatars/Tuvlets/Runtime/TuvletAssetLibrary.h"

#include <algorithm>

#include "client/Avatars/Tuvlets/Runtime/TuvletPartFilters.h"
#include "client/Shell/Logging/Runtime/Log.h"
#include "client/Shell/Utility/Runtime/MathHelpers.h"
#include "platform/engine/render/Material.h"

namespace tandemere::client {
namespace {

constexpr size_t kNumShapes = 7;
// The order is that of the columns in both tables below, so names and columns must move together.
constexpr std::array<const char*, kNumShapes> kShapeNames{"Female_Slim", "Female_Fat", "Female_Strong", "Male_Default",
                                                          "Male_Slim",   "Male_Fat",   "Male_Strong"};

/// The shapes' weights at the corners of a cube. In a row's number, 4 stands for an extreme size, 2 for muscular and 1
/// for not curvy.
using ShapeTable = std::array<std::array<float, kNumShapes>, 8>;

// Used from size 0.5 upwards. Row 6 is 4 + 2, extreme and muscular but curvy, and mixes Female_Fat
// with Female_Strong.
constexpr ShapeTable kThiccShapes{{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1},
    {0, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0},
    {0, 0.6f, 0.6f, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0.6f, 0.6f},
}};

// Rows 0 to 3 must equal those of the table above. At size 0.5 only they count, so the change of
// table causes no jump in the shape.
constexpr ShapeTable kThinShapes{{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0},
    {0.6f, 0, 0.6f, 0, 0, 0, 0},
    {0, 0, 0, 0, 0.6f, 0, 0.6f},
}};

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
  // Without clearing, a second call would reject all models as duplicates of themselves.
  models_by_id_.clear();
  model_ids_by_category_.clear();
  for (const ComponentTypeDefinition& category : ComponentTypeDefinitions) {
    for (const TDModelTemplate& model : Require(category.ModelSet, "model set").Models()) Index(model);
  }
}

void TuvletAssetLibrary::Index(const TDModelTemplate& model) {
  // The category is checked before the id is stored, so a model without one doesn't block a later
  // model with the same id. Among duplicates the first stays.
  if (model.CategoryID.empty()) {
    TD_LOG_WARNING("Model '{0}' does not indicate CategoryID and will not be used.", model.ModelID);
  } else if (!models_by_id_.emplace(model.ModelID, model).second) {
    TD_LOG_WARNING("Model '{0}' is a duplicate and will not be used.", model.ModelID);
  } else {
    // Models are grouped by their own CategoryID, not by the definition whose set lists them.
    model_ids_by_category_[model.CategoryID].push_back(model.ModelID);
  }
}

const TDModelTemplate* TuvletAssetLibrary::GetModelByID(std::string_view model_id) const {
  // An empty id means that nothing is worn, so it gives null without a warning.
  if (model_id.empty()) return nullptr;
  if (const auto model = models_by_id_.find(model_id); model != models_by_id_.end()) return &model->second;
  TD_LOG_WARNING("No model found with ID {0}", model_id);
  return nullptr;
}

const std::vector<std::string>& TuvletAssetLibrary::GetModelsByCategory(std::string_view category_id) const {
  // Static, because the result is a reference that must outlive the call. A reference to a filled
  // list holds until Init runs again.
  static const std::vector<std::string> kNone;
  const auto category = model_ids_by_category_.find(category_id);
  return category == model_ids_by_category_.end() ? kNone : category->second;
}

// Empty entries pass. The check stops at the first unknown id, which the lookup logs.
bool TuvletAssetLibrary::ValidateTuvletDefn(const AvatarDefinition& definition) const {
  return std::ranges::all_of(definition.Models,
                             [this](const auto& model) { return model.IsEmpty() || GetModelByID(*model.ModelID); });
}

ByID<float> TuvletAssetLibrary::GetShapeValues(const AvatarDefinition& definition) {
  const float size = definition.GetFloat("Size");
  const ShapeTable& t = size >= 0.5f ? kThiccShapes : kThinShapes;
  // The distance from the middle size: 0.5 gives 0, 0.75 gives 0.5, and both 0 and 1 give 1.
  const float extreme = 2 * std::abs(size - 0.5f);
  const float muscular = definition.GetFloat("Muscles");
  const float straight = 1 - definition.GetFloat("Curves");

  ByID<float> weights;
  for (size_t i = 0; i < kNumShapes; ++i) {
    // Size 0.75 with no muscles and no curves lies halfway between rows 1 and 5, so Male_Default
    // and Male_Fat each get 0.5. All seven names get a weight, even when it is 0.
    weights[kShapeNames[i]] = MathHelpers::TriLerp2(extreme, muscular, straight, t[0][i], t[1][i], t[2][i], t[3][i],
                                                    t[4][i], t[5][i], t[6][i], t[7][i]);
  }
  return weights;
}

}  // namespace tandemere::client
