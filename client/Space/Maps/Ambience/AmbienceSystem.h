#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "client/Shell/Utility/Colours.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::engine {
class Light;
class Scenes;
}  // namespace tandemere::engine

namespace tandemere::client {

/// The values of a directional light.
struct LightState {
  /// Hue and angles go the short way round; `t` is clamped.
  static LightState Lerp(const LightState& a, const LightState& b, float t);

  Color ColourRGB() const { return ColourHSV.ToRGB(); }

  client::ColourHSV ColourHSV;
  float Intensity = 0;
  /// Euler angles in degrees.
  Vec3 Rotation{0};
  float ShadowStrength = 0;
};

/// A map's background, which is its sky, and its lighting, which is its main light and the rim light on avatars.
struct AmbienceState {
  /// `t` is clamped.
  static AmbienceState Lerp(const AmbienceState& a, const AmbienceState& b, float t);

  /// Each takes that half of another state, and keeps its own other half.
  void TakeBackground(const AmbienceState& from);
  void TakeLighting(const AmbienceState& from);

  Color TopColourRGB() const { return TopColourHSV.ToRGB(); }
  Color MiddleColourRGB() const { return MiddleColourHSV.ToRGB(); }
  Color BottomColourRGB() const { return BottomColourHSV.ToRGB(); }
  Color RimColourRGB() const { return RimColourHSV.ToRGB(); }

  ColourHSV TopColourHSV;
  ColourHSV MiddleColourHSV;
  ColourHSV BottomColourHSV;
  float MiddlePoint = 0;

  LightState PrimaryLightState;
  Vec3 RimLightDirection{0};
  float RimMin = 0;
  float RimMax = 0;
  ColourHSV RimColourHSV;
};

/// A preset of the main light and of the rim light on avatars.
class AmbienceLighting final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceLighting>& fields);

  /// "default" for a preset without an id.
  std::string UUID() const;
  /// A state that is zero but for this lighting.
  AmbienceState GetAsState() const;
  void SetOnState(AmbienceState& state) const { state.TakeLighting(GetAsState()); }

 private:
  std::string uuid_;
  Color light_colour_ = kWhite;
  float light_intensity_ = 1;
  /// Euler angles in degrees.
  Vec3 light_rotation_{0};
  float shadow_strength_ = 0.6f;
  Color rim_color_ = kWhite;
  Vec3 rim_light_direction_{0.7f, -0.5f, 2};
  float rim_min_ = 0.61f;
  float rim_max_ = 1.05f;
};

/// A preset of the sky's gradient.
class AmbienceBackgroundColor final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceBackgroundColor>& fields);

  /// "default" for a preset without an id.
  std::string UUID() const;
  void SetOnState(AmbienceState& state) const;

 private:
  std::string uuid_;
  Color top_colour_{0, 0, 1, 1};
  Color middle_colour_{0, 1, 0, 1};
  Color bottom_colour_{1, 0, 0, 1};
  float middle_point_ = 0.5f;
};

/// An effect that fills a map, such as falling snow.
class AmbienceFX final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceFX>& fields);

  const std::string& UUID() const { return uuid_; }
  const Template& TemplateFX() const { return Require(template_fx_, "template"); }

 private:
  std::string uuid_;
  TemplateRef template_fx_;
};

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

/// Gives a map its sky, its light and its ambient effect from presets: the map's own, of which the first are its
/// defaults, and the library's. It can be injected in that map's scene.
class AmbienceSystem final : public Component {
 public:
  static void Describe(Fields<AmbienceSystem>& fields);

  /// An empty id stands for the map's default, and an unknown one is refused with a warning. The change takes
  /// `duration` seconds, and a lighting and a background can be changing at the same time.
  void SetAmbienceLighting(std::string uuid, float duration);
  void SetAmbienceBackgroundColor(std::string uuid, float duration);
  /// An empty id removes the effect. An unknown one becomes the current id, but leaves the effect as it is.
  void SetAmbienceFX(const std::string& uuid);

  const std::string& CurrentLightingUUID() const { return current_lighting_uuid_; }
  const std::string& CurrentBackgroundUUID() const { return current_background_uuid_; }
  const std::string& CurrentFXUUID() const { return current_fx_uuid_; }

  void ApplyState(const AmbienceState& state);

 private:
  /// The half of the state that a change owns.
  using Half = void (AmbienceState::*)(const AmbienceState&);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { commands_.Reset(); }
  void OnDestroy() override;

  void SetupOriginalValues();
  void ApplyDefaults();
  void ChangeTo(const AmbienceState& target, Half half, float duration, TaskId& routine);
  Task<> TransitionRoutine(AmbienceState target, Half half, float duration);
  void InstantiateAmbienceFX(const Template& effect);
  void RemoveAmbienceFX();

  // Both are shared with other scenes.
  std::shared_ptr<Material> skybox_material_;
  std::shared_ptr<Material> tuvlet_part_material_;
  Handle<Light> primary_light_;
  Handle<SceneObject> fx_spawn_point_;
  PresetList<AmbienceLighting> local_lightings_;
  PresetList<AmbienceBackgroundColor> local_background_colors_;
  PresetList<AmbienceFX> local_fxs_;

  AmbienceLibrary* library_ = nullptr;
  Scenes* scenes_ = nullptr;
  console::Console* console_ = nullptr;

  PresetsByUUID<AmbienceLighting> local_lightings_by_uuid_;
  PresetsByUUID<AmbienceBackgroundColor> local_background_colors_by_uuid_;
  PresetsByUUID<AmbienceFX> local_fxs_by_uuid_;
  /// What the two materials held before this system changed them.
  PropertyBlock original_values_;

  AmbienceState state_current_;
  TaskId light_routine_{};
  TaskId background_color_routine_{};
  Handle<SceneObject> spawned_fx_;
  std::string current_lighting_uuid_;
  std::string current_background_uuid_;
  std::string current_fx_uuid_;

  Subscription active_scene_changed_;
  Subscriptions commands_;
};

}  // namespace tandemere::client
