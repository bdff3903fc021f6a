#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client {

/// A part of an avatar.
enum class ComponentType : int8_t {
  Unspecified,
  Body,
  Eyes,
  Nose,
  Mouth,
  Ears,
  ClothingTop,
  ClothingBottom,
  Shoes,
  Gloves,
  Hair,
  Eyebrows,
  Beard,
  Glasses,
  Hat,
  Earrings
};
TD_ENUM_NAMES(ComponentType, Unspecified, Body, Eyes, Nose, Mouth, Ears, ClothingTop, ClothingBottom, Shoes, Gloves,
              Hair, Eyebrows, Beard, Glasses, Hat, Earrings)

/// A named colour of a part.
struct FBComponentColor {
  std::optional<std::string> ColorKey;  ///< Must be present when written.
  FBColor Color;

  TD_MESSAGE_MODEL;
};

/// A named number of a part.
struct FBComponentScalar {
  std::optional<std::string> ScalarKey;  ///< Must be present when written.
  float Value = 0;

  TD_MESSAGE_MODEL;
};

/// The model, colours and numbers of one part.
struct FBAvatarComponent {
  ComponentType Type = ComponentType::Unspecified;
  std::optional<FBID> ModelId;
  std::vector<FBComponentColor> Colors;
  std::vector<FBComponentScalar> Scalars;

  TD_MESSAGE_MODEL;
};

/// What a user's avatar looks like. The host may leave out `Hair` and the parts after it; each then reads as an empty
/// component of its type.
struct FBAvatarAppearance {
  FBAvatarComponent Body;
  FBAvatarComponent Eyes;
  FBAvatarComponent Nose;
  FBAvatarComponent Mouth;
  FBAvatarComponent Ears;
  FBAvatarComponent ClothingTop;
  FBAvatarComponent ClothingBottom;
  FBAvatarComponent Shoes;
  FBAvatarComponent Gloves;
  FBAvatarComponent Hair;
  FBAvatarComponent Eyebrows;
  FBAvatarComponent Beard;
  FBAvatarComponent Glasses;
  FBAvatarComponent Hat;
  FBAvatarComponent Earrings;

  TD_MESSAGE_MODEL;
};

/// Pairs a member of `FBAvatarAppearance` with the part that it holds.
struct AppearanceSlot {
  ComponentType Type;
  FBAvatarComponent FBAvatarAppearance::*Member;
};

/// Every part of an appearance, in the order of the table's slots.
inline constexpr std::array<AppearanceSlot, 15> kAppearanceSlots{{
    {ComponentType::Body, &FBAvatarAppearance::Body},
    {ComponentType::Eyes, &FBAvatarAppearance::Eyes},
    {ComponentType::Nose, &FBAvatarAppearance::Nose},
    {ComponentType::Mouth, &FBAvatarAppearance::Mouth},
    {ComponentType::Ears, &FBAvatarAppearance::Ears},
    {ComponentType::ClothingTop, &FBAvatarAppearance::ClothingTop},
    {ComponentType::ClothingBottom, &FBAvatarAppearance::ClothingBottom},
    {ComponentType::Shoes, &FBAvatarAppearance::Shoes},
    {ComponentType::Gloves, &FBAvatarAppearance::Gloves},
    {ComponentType::Hair, &FBAvatarAppearance::Hair},
    {ComponentType::Eyebrows, &FBAvatarAppearance::Eyebrows},
    {ComponentType::Beard, &FBAvatarAppearance::Beard},
    {ComponentType::Glasses, &FBAvatarAppearance::Glasses},
    {ComponentType::Hat, &FBAvatarAppearance::Hat},
    {ComponentType::Earrings, &FBAvatarAppearance::Earrings},
}};

}  // namespace tandemere::client
