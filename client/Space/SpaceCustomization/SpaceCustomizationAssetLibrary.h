#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDModelSet.h"

namespace tandemere::client {

/// The models that one type of slot can show.
struct SlotTypeDefinition {
  static void Describe(Fields<SlotTypeDefinition>& fields);

  /// Only a label.
  std::string TypeID;
  std::shared_ptr<TDModelSet> ModelSet;
};

/// The catalogue of the room's furniture.
class SpaceCustomizationAssetLibrary final : public DataAsset {
 public:
  static void Describe(Fields<SpaceCustomizationAssetLibrary>& fields);

  /// Indexes the models. One without a category, or with an id that is taken, is skipped with a warning.
  void Init();

  /// Their ids, in the library's order.
  std::vector<std::string> GetModelsByCategory(std::string_view category_id) const;
  /// Null for an empty id and, with a warning, for an unknown one.
  const TDModelTemplate* GetModelByID(std::string_view model_id) const;

 private:
  std::vector<SlotTypeDefinition> slot_type_definitions_;
  TDModelIndex models_;
};

inline void SlotTypeDefinition::Describe(Fields<SlotTypeDefinition>& fields) {
  fields.Authored("TypeID", &SlotTypeDefinition::TypeID);
  fields.Required("ModelSet", &SlotTypeDefinition::ModelSet);
}

inline void SpaceCustomizationAssetLibrary::Describe(Fields<SpaceCustomizationAssetLibrary>& fields) {
  fields.Required("SlotTypeDefinitions", &SpaceCustomizationAssetLibrary::slot_type_definitions_);
}

inline void SpaceCustomizationAssetLibrary::Init() {
  models_ = {};
  for (const SlotTypeDefinition& definition : slot_type_definitions_) {
    models_.Add(Require(definition.ModelSet, "model set"), TD_CALL_SITE);
  }
}

inline std::vector<std::string> SpaceCustomizationAssetLibrary::GetModelsByCategory(
    std::string_view category_id) const {
  return models_.IdsOf(category_id);
}

inline const TDModelTemplate* SpaceCustomizationAssetLibrary::GetModelByID(std::string_view model_id) const {
  return models_.Find(model_id, TD_CALL_SITE);
}

}  // namespace tandemere::client
