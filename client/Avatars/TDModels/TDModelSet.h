#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Prelude.h"
#include "client/Shell/Logging/CallSite.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::client {

/// A model part that has not been made yet: its ids, and a template whose top object carries a `TDModel`.
struct TDModelTemplate {
  std::string ModelID;
  std::string CategoryID;
  TemplateRef Source;

  /// Makes the part, inactive, so that it can be dressed before it shows.
  TDModel& Instantiate(SceneObject& parent) const;
};

/// The models of one category: `{"CategoryID": "Hair", "Models": {"hair_bob": template, …}}`.
class TDModelSet final : public DataAsset {
 public:
  static void Describe(Fields<TDModelSet>& fields);

  /// In the order in which they were added.
  const std::vector<TDModelTemplate>& Models() const { return models_; }
  /// Logs an error and adds nothing when the set already holds that id.
  void AddModel(TDModelTemplate model);

 private:
  void ReadModels(const Node& models, const FieldContext& context);

  std::string category_id_;
  std::vector<TDModelTemplate> models_;
};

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
