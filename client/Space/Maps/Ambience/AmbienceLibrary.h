#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Space/Maps/Ambience/AmbiencePresets.h"

namespace tandemere::client {

template <class Preset>
using PresetList = std::vector<std::shared_ptr<Preset>>;
template <class Preset>
using PresetsByUUID = std::map<std::string, std::shared_ptr<Preset>, std::less<>>;

/// Throws ArgumentError when two presets share an id.
template <class Preset>
PresetsByUUID<Preset> IndexPresets(const PresetList<Preset>& presets) {
  PresetsByUUID<Preset> index;
  for (const std::shared_ptr<Preset>& preset : presets) {
    const std::string uuid = Require(preset, "preset").UUID();
    if (!index.emplace(uuid, preset).second) throw ArgumentError(Format("Two presets have the UUID '{0}'.", uuid));
  }
  return index;
}

/// The presets that every map can be given, besides its own.
class AmbienceLibrary final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceLibrary>& fields) {
    fields.Authored("lightings", &AmbienceLibrary::LightningsArray);
    fields.Authored("backgroundColors", &AmbienceLibrary::BackgroundColorsArray);
    fields.Authored("fxs", &AmbienceLibrary::FXsArray);
  }

  /// Builds the three maps.
  void Init() {
    Lightings = IndexPresets(LightningsArray);
    BackgroundColors = IndexPresets(BackgroundColorsArray);
    FXs = IndexPresets(FXsArray);
  }

  PresetList<AmbienceLighting> LightningsArray;
  PresetList<AmbienceBackgroundColor> BackgroundColorsArray;
  PresetList<AmbienceFX> FXsArray;

  PresetsByUUID<AmbienceLighting> Lightings;
  PresetsByUUID<AmbienceBackgroundColor> BackgroundColors;
  PresetsByUUID<AmbienceFX> FXs;
};

}  // namespace tandemere::client
