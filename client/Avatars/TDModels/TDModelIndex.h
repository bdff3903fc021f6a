#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/TDModels/TDModelSet.h"
#include "client/Shell/Logging/CallSite.h"

namespace tandemere::client {

/// Finds the models of several sets by id and by category. It holds copies, so the sets needn't outlive it.
class TDModelIndex {
 public:
  /// Leaves out, with a warning from `caller`, the models that have no category or repeat an id.
  void Add(const TDModelSet& set, const CallSite& caller);

  /// Null for an empty id, and with a warning from `caller` for an unknown one.
  const TDModelTemplate* Find(std::string_view model_id, const CallSite& caller) const;
  /// In the order in which they were added.
  const std::vector<std::string>& IdsOf(std::string_view category_id) const;

 private:
  ByID<TDModelTemplate> models_by_id_;
  ByID<std::vector<std::string>> model_ids_by_category_;
};

}  // namespace tandemere::client
