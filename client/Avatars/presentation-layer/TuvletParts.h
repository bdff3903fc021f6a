#pragma once

#include <array>
#include <string_view>

#include "client/Avatars/presentation-layer/TuvletState.h"

namespace tandemere::client {

/// The pieces that an avatar is put together from.
enum class TuvletPart : uint8_t {
  Head,
  Hair,
  Eyebrows,
  Eyes,
  Ears,
  Nose,
  Mouth,
  Beard,
  Hat,
  Glasses,
  Earrings,
  Gloves,
  Shirt,
  Pants,
  Shoes
};

/// What one part is called, and where a state keeps it.
struct TuvletPartInfo {
  TuvletPart Part;
  /// The label of its skins in the catalog, the folder of its default skin, and its field in the avatar's view.
  std::string_view Name;
  int32_t TuvletAvatarState::*Id;
  engine::Color TuvletAvatarState::*Color;
};

/// In the order of `TuvletPart`.
inline constexpr std::array<TuvletPartInfo, 15> kTuvletParts{{
    {TuvletPart::Head, "head", &TuvletAvatarState::HeadId, &TuvletAvatarState::HeadColor},
    {TuvletPart::Hair, "hair", &TuvletAvatarState::HairId, &TuvletAvatarState::HairColor},
    {TuvletPart::Eyebrows, "eyebrows", &TuvletAvatarState::EyebrowsId, &TuvletAvatarState::EyebrowsColor},
    {TuvletPart::Eyes, "eyes", &TuvletAvatarState::EyesId, &TuvletAvatarState::EyesColor},
    {TuvletPart::Ears, "ears", &TuvletAvatarState::EarsId, &TuvletAvatarState::EarsColor},
    {TuvletPart::Nose, "nose", &TuvletAvatarState::NoseId, &TuvletAvatarState::NoseColor},
    {TuvletPart::Mouth, "mouth", &TuvletAvatarState::MouthId, &TuvletAvatarState::MouthColor},
    {TuvletPart::Beard, "beard", &TuvletAvatarState::BeardId, &TuvletAvatarState::BeardColor},
    {TuvletPart::Hat, "hat", &TuvletAvatarState::HatId, &TuvletAvatarState::HatColor},
    {TuvletPart::Glasses, "glasses", &TuvletAvatarState::GlassesId, &TuvletAvatarState::GlassesColor},
    {TuvletPart::Earrings, "earrings", &TuvletAvatarState::EarringsId, &TuvletAvatarState::EarringsColor},
    {TuvletPart::Gloves, "gloves", &TuvletAvatarState::GlovesId, &TuvletAvatarState::GlovesColor},
    {TuvletPart::Shirt, "shirt", &TuvletAvatarState::ShirtId, &TuvletAvatarState::ShirtColor},
    {TuvletPart::Pants, "pants", &TuvletAvatarState::PantsId, &TuvletAvatarState::PantsColor},
    {TuvletPart::Shoes, "shoes", &TuvletAvatarState::ShoesId, &TuvletAvatarState::ShoesColor},
}};

constexpr size_t IndexOf(TuvletPart part) { return static_cast<size_t>(part); }

}  // namespace tandemere::client
