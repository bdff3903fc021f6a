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

}  // namespace tandemere::client
