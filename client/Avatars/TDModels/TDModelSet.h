#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Prelude.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Logging/LogSystem.h"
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

inline TDModel& TDModelTemplate::Instantiate(SceneObject& parent) const {
  auto& model = Require(Source, "template").Instantiate({.Parent = &parent, .Active = false}).Require<TDModel>();
  model.ModelID = ModelID;
  model.CategoryID = CategoryID;
  return model;
}

inline void TDModelSet::Describe(Fields<TDModelSet>& fields) {
  fields.Authored("CategoryID", &TDModelSet::category_id_);
  fields.Custom("Models", std::mem_fn(&TDModelSet::ReadModels));
}

inline void TDModelSet::AddModel(TDModelTemplate model) {
  if (std::ranges::find(models_, model.ModelID, &TDModelTemplate::ModelID) != models_.end()) {
    TD_LOG_ERROR("Model ID '{0}' is already in use. Be careful not to add two objects with the same ID!",
                 model.ModelID);
    return;
  }
  models_.push_back(std::move(model));
}

inline void TDModelSet::ReadModels(const Node& models, const FieldContext& context) {
  for (const Node& member : models.Members()) {
    TemplateRef source;
    ReadField(member, source, context);
    AddModel({member.Key(), category_id_, std::move(source)});
  }
}

inline void TDModelIndex::Add(const TDModelSet& set, const CallSite& caller) {
  for (const TDModelTemplate& model : set.Models()) {
    if (model.CategoryID.empty()) {
      TD_LOG_FROM(caller, LogType::Warning, "Model '{0}' does not indicate CategoryID and will not be used.",
                  model.ModelID);
    } else if (!models_by_id_.emplace(model.ModelID, model).second) {
      TD_LOG_FROM(caller, LogType::Warning, "Model '{0}' is a duplicate and will not be used.", model.ModelID);
    } else {
      model_ids_by_category_[model.CategoryID].push_back(model.ModelID);
    }
  }
}

inline const TDModelTemplate* TDModelIndex::Find(std::string_view model_id, const CallSite& caller) const {
  if (model_id.empty()) return nullptr;
  if (const auto model = models_by_id_.find(model_id); model != models_by_id_.end()) return &model->second;
  TD_LOG_FROM(caller, LogType::Warning, "No model found with ID {0}", model_id);
  return nullptr;
}

inline const std::vector<std::string>& TDModelIndex::IdsOf(std::string_view category_id) const {
  static const std::vector<std::string> kNone;
  const auto category = model_ids_by_category_.find(category_id);
  return category == model_ids_by_category_.end() ? kNone : category->second;
}

}  // namespace tandemere::client
