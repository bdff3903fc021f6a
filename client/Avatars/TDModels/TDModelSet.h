#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::client {

class TDModel;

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

}  // namespace tandemere::client
