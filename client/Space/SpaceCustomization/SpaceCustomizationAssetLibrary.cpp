/*
 * Gathers the models of every authored slot type into one index and answers from it, by category
 * or by id. Init has to run before the lookups, which see nothing but that index.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"

namespace tandemere::client {

void SlotTypeDefinition::Describe(Fields<SlotTypeDefinition>& fields) {
  fields.Authored("TypeID", &SlotTypeDefinition::TypeID);
  fields.Required("ModelSet", &SlotTypeDefinition::ModelSet);
}

void SpaceCustomizationAssetLibrary::Describe(Fields<SpaceCustomizationAssetLibrary>& fields) {
  fields.Required("SlotTypeDefinitions", &SpaceCustomizationAssetLibrary::slot_type_definitions_);
}

void SpaceCustomizationAssetLibrary::Init() {
  // Starting from an empty index lets Init run again without taking the ids of its own earlier run
  // for duplicates.
  models_ = {};
  for (const SlotTypeDefinition& definition : slot_type_definitions_) {
    models_.Add(Require(definition.ModelSet, "model set"), TD_CALL_SITE);
  }
}

std::vector<std::string> SpaceCustomizationAssetLibrary::GetModelsByCategory(std::string_view category_id) const {
  return models_.IdsOf(category_id);
}

const TDModelTemplate* SpaceCustomizationAssetLibrary::GetModelByID(std::string_view model_id) const {
  return models_.Find(model_id, TD_CALL_SITE);
}

}  // namespace tandemere::client
