#include "client/Avatars/TDModels/TDModelSet.h"

#include <algorithm>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Shell/Logging/Log.h"

namespace tandemere::client {

TDModel& TDModelTemplate::Instantiate(SceneObject& parent) const {
  auto& model = Require(Source, "template").Instantiate({.Parent = &parent, .Active = false}).Require<TDModel>();
  model.ModelID = ModelID;
  model.CategoryID = CategoryID;
  return model;
}

void TDModelSet::Describe(Fields<TDModelSet>& fields) {
  fields.Authored("CategoryID", &TDModelSet::category_id_);
  fields.Custom("Models", std::mem_fn(&TDModelSet::ReadModels));
}

void TDModelSet::AddModel(TDModelTemplate model) {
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

}  // namespace tandemere::client
