#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// What a `ReplaceMatch` looks for.
enum class FilterType : int32_t {
  /// The model `From`.
  Specific,
  /// Whatever is worn in `CategoryIDType`.
  AnyFromCategory,
  /// Nothing: it protects the filter's own source from all other filters.
  ExcludeFromFilters
};
TD_ENUM_NAMES(FilterType, Specific, AnyFromCategory, ExcludeFromFilters)

/// Rules for parts that don't go together: wearing one model swaps or removes another.
class TuvletPartFilters final : public DataAsset {
 public:
  /// Names a model of the library.
  struct Model {
    static void Describe(Fields<Model>& fields);

    std::string CategoryID;
    std::string ModelID;
  };

  struct ReplaceMatch {
    static void Describe(Fields<ReplaceMatch>& fields);

    client::FilterType FilterType = client::FilterType::Specific;
    ComponentType CategoryIDType = ComponentType::Unspecified;
    std::optional<Model> From;
    /// Without one, the matched part is removed.
    std::optional<Model> To;
  };

  struct Filter {
    static void Describe(Fields<Filter>& fields);

    /// The id of the model whose wearing sets the filter off.
    std::string Source;
    std::optional<std::vector<ReplaceMatch>> ReplaceMatches;
  };

  static void Describe(Fields<TuvletPartFilters>& fields);

  /// The models to merge over the definition, with erasing. A badly authored rule is logged and the others still apply.
  AvatarDefinition FilterAvatarDefinition(const AvatarDefinition& current) const;
  bool IsWearingExcludedModel(std::string_view category, const AvatarDefinition& current) const;

 private:
  void OnLoaded(const Node& json) override;
  void Apply(const ReplaceMatch& match, const std::string& source_category, const AvatarDefinition& current,
             AvatarDefinition& overrides) const;

  std::vector<Filter> filters_;
  ByID<Filter> filters_cache_;
  std::set<std::string> excluded_models_cache_;
};

}  // namespace tandemere::client
