/*
 * Works out which worn parts must be swapped or removed because of another part that is worn.
 * Loading indexes the authored filters by source model and collects the protected sources.
 * Filtering looks up each worn model in that index, logs and skips rules it can't use, and gathers
 * the outcome in a separate set of overrides. Decisions read the definition as it came in, so one
 * rule's swap doesn't set off another within the same call.
 */
#include "client/Avatars/Tuvlets/TuvletPartFilters.h"

#include <algorithm>

#include "client/Shell/Logging/Log.h"

namespace tandemere::client {
namespace {

using Filter = TuvletPartFilters::Filter;
using ReplaceMatch = TuvletPartFilters::ReplaceMatch;

// Runs when a source is worn and not at load, so a filter without matches logs again on each
// filtering.
bool CheckFilter(const Filter& filter) {
  if (filter.ReplaceMatches && !filter.ReplaceMatches->empty()) return true;
  TD_LOG_FORCE(LogType::Error, "[PartFilter] \"{0}\" {1}", filter.Source,
               filter.ReplaceMatches ? "No Replace Matches available" : "Replace Matches is null");
  return false;
}

/// Logs what is wrong with a match, and answers whether it can be tried all the same.
bool CheckMatch(const ReplaceMatch& match, const std::string& category, const std::string& source) {
  const bool specific = match.FilterType == FilterType::Specific;
  // `TargetCategory` reads the category out of `From` for `Specific`, so an empty one has to be
  // stopped here.
  const bool usable = !specific || match.From;
  if (!usable) TD_LOG_FORCE(LogType::Error, "[PartFilter] \"{0}\" From field is null", source);
  if (specific && !match.To) {
    TD_LOG_FORCE(LogType::Error, "[PartFilter] \"{0}\" :  \"{1}\" To field is null", category, source);
  }
  if (category.empty()) {
    TD_LOG_FORCE(LogType::Error, "[PartFilter] \"{0}\" :  \"{1}\" CategoryID field is null or empty", category, source);
  }
  return usable;
}

std::string TargetCategory(const ReplaceMatch& match, const std::string& source_category) {
  // `ExcludeFromFilters` ends up with the source's own category, where `Apply` finds the protected
  // source and changes nothing.
  if (match.FilterType == FilterType::AnyFromCategory) return EnumName(match.CategoryIDType);
  return match.FilterType == FilterType::Specific ? match.From->CategoryID : source_category;
}

}  // namespace

void TuvletPartFilters::Model::Describe(Fields<Model>& fields) {
  fields.Required("CategoryID", &Model::CategoryID);
  fields.Required("ModelID", &Model::ModelID);
}

void TuvletPartFilters::ReplaceMatch::Describe(Fields<ReplaceMatch>& fields) {
  fields.Required("FilterType", &ReplaceMatch::FilterType);
  fields.Authored("CategoryIDType", &ReplaceMatch::CategoryIDType);
  fields.Authored("From", &ReplaceMatch::From);
  fields.Authored("To", &ReplaceMatch::To);
}

void TuvletPartFilters::Filter::Describe(Fields<Filter>& fields) {
  fields.Required("Source", &Filter::Source);
  fields.Authored("ReplaceMatches", &Filter::ReplaceMatches);
}

void TuvletPartFilters::Describe(Fields<TuvletPartFilters>& fields) {
  fields.Authored("filters", &TuvletPartFilters::filters_);
}

void TuvletPartFilters::OnLoaded(const Node& json) {
  for (const Filter& filter : filters_) {
    // An empty source must stay out of both caches, because a category without a model is looked
    // up as an empty id.
    if (filter.Source.empty()) continue;
    if (!filters_cache_.emplace(filter.Source, filter).second) {
      json["filters"].Fail(Format("the source \"{0}\" is listed twice", filter.Source));
    }
    // One such match protects the source, whatever other matches stand beside it.
    if (filter.ReplaceMatches &&
        std::ranges::count(*filter.ReplaceMatches, FilterType::ExcludeFromFilters, &ReplaceMatch::FilterType) > 0) {
      excluded_models_cache_.insert(filter.Source);
    }
  }
}

AvatarDefinition TuvletPartFilters::FilterAvatarDefinition(const AvatarDefinition& current) const {
  AvatarDefinition overrides;
  for (const auto& [category, model] : current.Models) {
    // A hit means that `model` has a value, since no empty source is cached. `*model` below relies
    // on that.
    const auto entry = filters_cache_.find(model.value_or(""));
    if (entry == filters_cache_.end() || !CheckFilter(entry->second)) continue;
    for (const ReplaceMatch& match : *entry->second.ReplaceMatches) {
      if (CheckMatch(match, category, *model)) Apply(match, category, current, overrides);
    }
  }
  return overrides;
}

void TuvletPartFilters::Apply(const ReplaceMatch& match, const std::string& source_category,
                              const AvatarDefinition& current, AvatarDefinition& overrides) const {
  const std::string target = TargetCategory(match, source_category);
  if (!current.HasModel(target) || IsWearingExcludedModel(target, current)) return;

  const std::string from = match.From ? match.From->ModelID : "";
  const std::string worn = current.GetModel(target).value_or("");
  // With `From` h1, a worn h1 goes on to the change and a worn h2 is left alone. An empty worn id
  // passes as well, and ends in the erasing branch.
  if (!from.empty() && !worn.empty() && worn != from) return;
  if (match.To && !worn.empty()) {
    overrides.SetModel(match.To->CategoryID, match.To->ModelID);
  } else {
    overrides.SetModel(target, std::nullopt);
  }
}

bool TuvletPartFilters::IsWearingExcludedModel(std::string_view category, const AvatarDefinition& current) const {
  return excluded_models_cache_.contains(current.GetModel(category).value_or(""));
}

}  // namespace tandemere::client
