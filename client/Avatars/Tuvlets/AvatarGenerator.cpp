/*
 * Draws avatars at random from the authored settings and the asset library's models. The public
 * getters each make their own dice and hand them to one routine, which applies models, then
 * colours, then numbers to an empty definition. All three steps take from the same dice, so each
 * draw shifts those after it. A seeded look therefore holds only while the settings, the library's
 * lists and the order of draws stay the same.
 */
#include "client/Avatars/Tuvlets/AvatarGenerator.h"

#include <algorithm>
#include <limits>

#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

// The standard fixes what the engine yields but not what its distributions make of that, so these two stand in.

/// From 0 up to 1.
float Roll(std::mt19937& dice) { return static_cast<float>(dice() >> 8) * 0x1p-24f; }

template <class T>
const T& Pick(const std::vector<T>& choices, std::mt19937& dice) {
  // The remainder below would divide by zero on an empty list.
  if (choices.empty()) throw InvalidOperationError("There is nothing to pick from.");
  // A draw of 7 over three choices gives index 1.
  return choices[dice() % choices.size()];
}

// Tests one bit: All is 7, and 7 & 2 leaves 2, so colours are included.
bool Includes(AvatarGenerationFlags flags, AvatarGenerationFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace

void AvatarGenComponentProps::Describe(Fields<AvatarGenComponentProps>& fields) {
  fields.Required("ComponentType", &AvatarGenComponentProps::ComponentType);
  fields.Authored("AllowNone", &AvatarGenComponentProps::AllowNone);
  fields.Authored("ChanceOfNone", &AvatarGenComponentProps::ChanceOfNone);
}

void AvatarGenColorProps::Describe(Fields<AvatarGenColorProps>& fields) {
  fields.Required("ColorID", &AvatarGenColorProps::ColorID);
  fields.Authored("PresetValues", &AvatarGenColorProps::PresetValues);
  fields.Authored("ChanceOfCopy", &AvatarGenColorProps::ChanceOfCopy);
  fields.Authored("ColorIDToCopy", &AvatarGenColorProps::ColorIDToCopy);
}

void AvatarGeneratorSettings::Describe(Fields<AvatarGeneratorSettings>& fields) {
  fields.Authored("ComponentProps", &AvatarGeneratorSettings::ComponentProps);
  fields.Authored("ColorProps", &AvatarGeneratorSettings::ColorProps);
  fields.Authored("AllFloatIDs", &AvatarGeneratorSettings::AllFloatIDs);
}

void AvatarGeneratorSettings::OnLoaded(const Node& json) {
  for (const AvatarGenColorProps& color : ColorProps) {
    if (std::ranges::count(ColorProps, color.ColorID, &AvatarGenColorProps::ColorID) > 1) {
      json["ColorProps"].Fail(Format("the colour \"{0}\" is listed twice", color.ColorID));
    }
  }
}

void AvatarGenerator::Describe(Dependencies<AvatarGenerator>& fields) {
  fields.Injected(&AvatarGenerator::asset_library_);
  fields.Injected(&AvatarGenerator::settings_);
}

AvatarDefinition AvatarGenerator::GetRandomAvatar(AvatarGenerationFlags flags) const {
  return Generate(flags, Dice(static_cast<uint32_t>(RandomRange(0, std::numeric_limits<int>::max()))));
}

FBAvatarAppearance AvatarGenerator::RandomAppearance() const {
  return AvatarDefinition::ToFBAvatarAppearance(GetRandomAvatar());
}

AvatarDefinition AvatarGenerator::GetSeededAvatar(std::string_view seed) const {
  // Unsigned bytes give the same seed whether char is signed or not: 0xC3 stays 195 and can't
  // become -61.
  const std::vector<uint8_t> bytes(seed.begin(), seed.end());
  std::seed_seq sequence(bytes.begin(), bytes.end());
  return Generate(AvatarGenerationFlags::All, Dice(sequence));
}

// The dice come by value and go on to the steps by reference, so the steps share one sequence. A
// flag that is off skips its draws as well, which changes what the later steps roll.
AvatarDefinition AvatarGenerator::Generate(AvatarGenerationFlags flags, Dice dice) const {
  AvatarDefinition avatar;
  if (Includes(flags, AvatarGenerationFlags::Components)) ApplyRandomComponents(avatar, dice);
  if (Includes(flags, AvatarGenerationFlags::Colours)) ApplyRandomColours(avatar, dice);
  if (Includes(flags, AvatarGenerationFlags::Floats)) ApplyRandomFloats(avatar, dice);
  return avatar;
}

void AvatarGenerator::ApplyRandomComponents(AvatarDefinition& avatar, Dice& dice) const {
  for (const AvatarGenComponentProps& category : settings_->ComponentProps) {
    // Nothing is rolled for a category that must be worn. With a chance of 0.25, a roll of 0.2
    // leaves the category without an entry, so HasModel is false for it.
    if (category.AllowNone && Roll(dice) <= category.ChanceOfNone) continue;
    const std::vector<std::string>& models = asset_library_->GetModelsByCategory(category.ComponentType);
    // A category without models is passed over here because Pick would throw.
    if (!models.empty()) avatar.SetModel(category.ComponentType, Pick(models, dice));
  }
}

void AvatarGenerator::ApplyRandomColours(AvatarDefinition& avatar, Dice& dice) const {
  for (const AvatarGenColorProps& color : settings_->ColorProps) {
    // Rolls stay below 1, so a chance of 1 copies every time and a chance of 0 never does. Without
    // a source no roll is made.
    const bool copies = !color.ColorIDToCopy.empty() && color.ChanceOfCopy > Roll(dice);
    if (!copies) {
      avatar.SetColor(color.ColorID, Pick(color.PresetValues, dice));
    } else if (avatar.HasColor(color.ColorIDToCopy)) {
      // The source must have been set earlier in this loop, so it has to stand before the copying
      // colour in the settings. Otherwise the colour stays unset and an error is logged.
      avatar.SetColor(color.ColorID, avatar.GetColor(color.ColorIDToCopy));
    } else {
      TD_LOG_ERROR("Trying to copy colour '{0}' but it was not found.", color.ColorIDToCopy);
    }
  }
}

void AvatarGenerator::ApplyRandomFloats(AvatarDefinition& avatar, Dice& dice) const {
  for (const std::string& id : settings_->AllFloatIDs) avatar.SetFloat(id, Roll(dice));
}

}  // namespace tandemere::client
