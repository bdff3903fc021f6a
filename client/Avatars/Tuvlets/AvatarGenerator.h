#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::client {

class TuvletAssetLibrary;

/// What a random avatar gets.
enum class AvatarGenerationFlags : uint8_t { None = 0, Components = 1, Colours = 2, Floats = 4, All = 7 };

/// How often a category is left out.
struct AvatarGenComponentProps {
  static void Describe(Fields<AvatarGenComponentProps>& fields);

  std::string ComponentType;
  bool AllowNone = false;
  float ChanceOfNone = 0;
};

/// Where a colour comes from: one of its presets, or a colour that is listed before it.
struct AvatarGenColorProps {
  static void Describe(Fields<AvatarGenColorProps>& fields);

  std::string ColorID;
  std::vector<Color> PresetValues;
  float ChanceOfCopy = 0;
  std::string ColorIDToCopy;
};

/// What random avatars are drawn from. A colour that is listed twice fails the load.
class AvatarGeneratorSettings final : public DataAsset {
 public:
  static void Describe(Fields<AvatarGeneratorSettings>& fields);

  std::vector<AvatarGenComponentProps> ComponentProps;
  std::vector<AvatarGenColorProps> ColorProps;
  std::vector<std::string> AllFloatIDs;

 private:
  void OnLoaded(const Node& json) override;
};

/// Makes random avatars out of the library's models.
class AvatarGenerator final : public IRandomAppearance {
 public:
  static void Describe(Dependencies<AvatarGenerator>& fields);

  AvatarDefinition GetRandomAvatar(AvatarGenerationFlags flags = AvatarGenerationFlags::All) const;
  /// The same avatar for the same seed on every device, for a look that follows from an account id.
  AvatarDefinition GetSeededAvatar(std::string_view seed) const;
  FBAvatarAppearance RandomAppearance() const override;

 private:
  using Dice = std::mt19937;

  AvatarDefinition Generate(AvatarGenerationFlags flags, Dice dice) const;
  void ApplyRandomComponents(AvatarDefinition& avatar, Dice& dice) const;
  void ApplyRandomColours(AvatarDefinition& avatar, Dice& dice) const;
  void ApplyRandomFloats(AvatarDefinition& avatar, Dice& dice) const;

  TuvletAssetLibrary* asset_library_ = nullptr;
  AvatarGeneratorSettings* settings_ = nullptr;
};

}  // namespace tandemere::client
