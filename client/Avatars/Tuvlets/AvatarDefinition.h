#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"

namespace tandemere::sim {
struct AvatarState;
}  // namespace tandemere::sim

namespace tandemere::client {

/// How a first-generation avatar looks: a model for each part category, and colours and numbers by id. Each list holds
/// a key at most once, where it was first set. A plain value: copies share nothing.
struct AvatarDefinition {
  /// The model of one category, which is named like a `ComponentType`.
  struct TuvletModelProperty {
    std::string CategoryID;
    std::optional<std::string> ModelID;

    /// An absent id and an empty one both say that nothing is worn.
    bool IsEmpty() const { return !ModelID || ModelID->empty(); }
    bool operator==(const TuvletModelProperty&) const = default;
  };

  std::vector<TuvletModelProperty> Models;
  std::vector<TDColorProperty> Colors;
  std::vector<TDFloatProperty> Floats;

  void SetModel(std::string_view category_id, std::optional<std::string> model_id);
  /// True also for an entry that says nothing is worn.
  bool HasModel(std::string_view category_id) const;
  std::optional<std::string> GetModel(std::string_view category_id) const;

  void SetColor(std::string_view color_id, const engine::Color& value);
  bool HasColor(std::string_view color_id) const;
  /// A missing colour is transparent black.
  engine::Color GetColor(std::string_view color_id) const;

  void SetFloat(std::string_view float_id, float value);
  bool HasFloat(std::string_view float_id) const;
  /// A missing number is 0.5.
  float GetFloat(std::string_view float_id) const;

  /// Lays `custom_avatar` over `base_avatar`. Its empty models take the base's away only with `allow_erase`.
  static AvatarDefinition Merge(AvatarDefinition base_avatar, const AvatarDefinition& custom_avatar, bool allow_erase);
  /// What `avatar_two` has that `avatar_one` lacks or holds differently.
  static AvatarDefinition Diff(const AvatarDefinition& avatar_one, const AvatarDefinition& avatar_two);

  /// Indented JSON, which `FromJSON` reads.
  std::string ToString() const;
  static AvatarDefinition FromJSON(std::string_view text);

  /// Every part gets an entry. Where two parts carry the same colour or number, the later one wins. Channels and
  /// numbers are kept within 0 to 1: NaN gives 0, and values out of range the nearest end.
  static AvatarDefinition FromFBAvatarAppearance(const FBAvatarAppearance& appearance);
  static AvatarDefinition FromFBAvatarComponents(std::span<const FBAvatarComponent> components);
  /// All colours and numbers ride on the body; categories that the host doesn't know are dropped.
  static FBAvatarAppearance ToFBAvatarAppearance(const AvatarDefinition& definition);

  /// The same look for the second generation, whose skins the content mapping pairs with these models.
  sim::AvatarState ToAvatarState() const;
  /// 1, which shows the default skin, when nothing is worn there or the model has no mapping.
  int32_t CurrentComponentModelToSkinID(std::string_view category_id) const;

  bool operator==(const AvatarDefinition&) const = default;
};

}  // namespace tandemere::client
