/*
 * Turns authored templates into model records, gathers the records of several sets in an index,
 * and makes scene objects from them on demand. A set stamps its own category on each record as it
 * reads it. The index then copies the records into one map and lists their ids by category in a
 * second, so the two maps have to change together.
 */
#include "client/Avatars/TDModels/TDModelSet.h"

#include <algorithm>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Shell/Logging/Log.h"

namespace tandemere::client {

TDModel& TDModelTemplate::Instantiate(SceneObject& parent) const {
  auto& model = Require(Source, "template").Instantiate({.Parent = &parent, .Active = false}).Require<TDModel>();
  // Whatever ids the template carries, the new part ends up with those it was listed under.
  model.ModelID = ModelID;
  model.CategoryID = CategoryID;
  return model;
}

void TDModelSet::Describe(Fields<TDModelSet>& fields) {
  // `ReadModels` copies this value into each record, so it has to be read before the models are.
  fields.Authored("CategoryID", &TDModelSet::category_id_);
  fields.Custom("Models", std::mem_fn(&TDModelSet::ReadModels));
}

void TDModelSet::AddModel(TDModelTemplate model) {
  // Only the id is compared: the first `hair_bob` stays, and a second is dropped even if its
  // template differs.
  if (std::ranges::find(models_, model.ModelID, &TDModelTemplate::ModelID) != models_.end()) {
    TD_LOG_ERROR("Model ID '{0}' is already in use. Be careful not to add two objects with the same ID!",
                 model.ModelID);
    return;
  }
  models_.push_back(std::move(model));
}

void TDModelSet::ReadModels(const Node& models, const FieldContext& context) {
  for (const Node& member : models.Members()) {
    TemplateRef source;
    ReadField(member, source, context);
    AddModel({member.Key(), category_id_, std::move(source)});
  }
}

void TDModelIndex::Add(const TDModelSet& set, const CallSite& caller) {
  for (const TDModelTemplate& model : set.Models()) {
    // Tested before the insertion, so a model without a category doesn't use up its id, and a
    // later set can still supply it.
    if (model.CategoryID.empty()) {
      TD_LOG_FROM(caller, LogType::Warning, "Model '{0}' does not indicate CategoryID and will not be used.",
                  model.ModelID);
    } else if (!models_by_id_.emplace(model.ModelID, model).second) {
      TD_LOG_FROM(caller, LogType::Warning, "Model '{0}' is a duplicate and will not be used.", model.ModelID);
    } else {
      // Reached only when the id was new, so an id is listed once, under the category of the
      // record that was kept.
      model_ids_by_category_[model.CategoryID].push_back(model.ModelID);
    }
  }
}

const TDModelTemplate* TDModelIndex::Find(std::string_view model_id, const CallSite& caller) const {
  if (model_id.empty()) return nullptr;
  if (const auto model = models_by_id_.find(model_id); model != models_by_id_.end()) return &model->second;
  TD_LOG_FROM(caller, LogType::Warning, "No model found with ID {0}", model_id);
  return nullptr;
}

const std::vector<std::string>& TDModelIndex::IdsOf(std::string_view category_id) const {
  // Static, because the function returns a reference, which must stay valid after an unknown
  // category too.
  static const std::vector<std::string> kNone;
  const auto category = model_ids_by_category_.find(category_id);
  return category == model_ids_by_category_.end() ? kNone : category->second;
}

}  // namespace tandemere::client
