/*
 * Indexes the room models of the authored slot types, by id and by category. Init() rebuilds both
 * indexes from the model sets and has to run before the lookups can find anything.
 */
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationAssetLibrary.h"

#include "client/Shell/Logging/Runtime/Log.h"

namespace tandemere::client {

void SlotTypeDefinition::Describe(Fields<SlotTypeDefinition>& fields) {
  fields.Authored("TypeID", &SlotTypeDefinition::TypeID);
  fields.Required("ModelSet", &SlotTypeDefinition::ModelSet);
}

void SpaceCustomizationAssetLibrary::Describe(Fields<SpaceCustomizationAssetLibrary>& fields) {
  fields.Required("SlotTypeDefinitions", &SpaceCustomizationAssetLibrary::slot_type_definitions_);
}

void SpaceCustomizationAssetLibrary::Init() {
  model_ids_by_category_.clear();
  models_by_id_.clear();
  for (const SlotTypeDefinition& definition : slot_type_definitions_) {
    for (const TDModelTemplate& model : Require(definition.ModelSet, "model set").Models()) {
      // Tested before the id is claimed, so a model without a category does not block a later one
      // that has the same id and a category.
      if (model.CategoryID.empty()) {
        TD_LOG_WARNING("Model '{0}' does not indicate CategoryID and will not be used.", model.ModelID);
      } else if (!models_by_id_.emplace(model.ModelID, model).second) {
        TD_LOG_WARNING("Model '{0}' is a duplicate and will not be used.", model.ModelID);
      } else {
        model_ids_by_category_[model.CategoryID].push_back(model.ModelID);
      }
    }
  }
}

std::vector<std::string> SpaceCustomizationAssetLibrary::GetModelsByCategory(std::string_view category_id) const {
  const auto entry = model_ids_by_category_.find(category_id);
  // An unknown category gives an empty list, without a warning.
  return entry == model_ids_by_category_.end() ? std::vector<std::string>() : entry->second;
}

const TDModelTemplate* SpaceCustomizationAssetLibrary::GetModelByID(std::string_view model_id) const {
  if (model_id.empty()) return nullptr;
  // The pointer leads into the index itself, so it is valid only until Init() runs again.
  if (const auto entry = models_by_id_.find(model_id); entry != models_by_id_.end()) return &entry->second;
  TD_LOG_WARNING("No model found with ID {0}", model_id);
  return nullptr;
}

}  // namespace tandemere::client
