#include "client/Space/Maps/Ambience/AmbienceSystem.h"

#include "client/Session/SceneComponentInstaller.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {
namespace {

const PropertyId kTopColProp("_TopColour");
const PropertyId kMidColProp("_MiddleColour");
const PropertyId kBottomColProp("_BottomColour");
const PropertyId kMidPointProp("_MiddlePoint");
const std::array kSkyProps{kTopColProp, kMidColProp, kBottomColProp, kMidPointProp};

const PropertyId kRimColorProp("_RimColor");
const PropertyId kRimDirProp("_RimDir");
const PropertyId kRimMinProp("_RimMin");
const PropertyId kRimMaxProp("_RimMax");
const std::array kRimProps{kRimColorProp, kRimDirProp, kRimMinProp, kRimMaxProp};

void Copy(std::span<const PropertyId> properties, const PropertyBlock& from, PropertyBlock& to) {
  for (const PropertyId property : properties) to.SetVector(property, from.GetVector(property));
}

/// Null when neither has it.
template <class Preset>
const Preset* FindPreset(const std::string& uuid, const PresetsByUUID<Preset>& local,
                         const PresetsByUUID<Preset>& library) {
  for (const PresetsByUUID<Preset>* presets : {&local, &library}) {
    if (const auto entry = presets->find(uuid); entry != presets->end()) return entry->second.get();
  }
  return nullptr;
}

std::string OrDefault(const std::string& uuid) { return uuid.empty() ? "default" : uuid; }

}  // namespace

LightState LightState::Lerp(const LightState& a, const LightState& b, float t) {
  return {
      .ColourHSV = client::ColourHSV::Lerp(a.ColourHSV, b.ColourHSV, t),
      .Intensity = engine::Lerp(a.Intensity, b.Intensity, t),
      .Rotation = {LerpAngle(a.Rotation.x, b.Rotation.x, t), LerpAngle(a.Rotation.y, b.Rotation.y, t),
                   LerpAngle(a.Rotation.z, b.Rotation.z, t)},
      .ShadowStrength = engine::Lerp(a.ShadowStrength, b.ShadowStrength, t),
  };
}

AmbienceState AmbienceState::Lerp(const AmbienceState& a, const AmbienceState& b, float t) {
  return {
      .TopColourHSV = ColourHSV::Lerp(a.TopColourHSV, b.TopColourHSV, t),
      .MiddleColourHSV = ColourHSV::Lerp(a.MiddleColourHSV, b.MiddleColourHSV, t),
      .BottomColourHSV = ColourHSV::Lerp(a.BottomColourHSV, b.BottomColourHSV, t),
      .MiddlePoint = engine::Lerp(a.MiddlePoint, b.MiddlePoint, t),
      .PrimaryLightState = LightState::Lerp(a.PrimaryLightState, b.PrimaryLightState, t),
      .RimLightDirection = engine::Lerp(a.RimLightDirection, b.RimLightDirection, t),
      .RimMin = engine::Lerp(a.RimMin, b.RimMin, t),
      .RimMax = engine::Lerp(a.RimMax, b.RimMax, t),
      .RimColourHSV = ColourHSV::Lerp(a.RimColourHSV, b.RimColourHSV, t),
  };
}

void AmbienceState::TakeBackground(const AmbienceState& from) {
  TopColourHSV = from.TopColourHSV;
  MiddleColourHSV = from.MiddleColourHSV;
  BottomColourHSV = from.BottomColourHSV;
  MiddlePoint = from.MiddlePoint;
}

void AmbienceState::TakeLighting(const AmbienceState& from) {
  PrimaryLightState = from.PrimaryLightState;
  RimLightDirection = from.RimLightDirection;
  RimMin = from.RimMin;
  RimMax = from.RimMax;
  RimColourHSV = from.RimColourHSV;
}

void AmbienceLighting::Describe(Fields<AmbienceLighting>& fields) {
  using Self = AmbienceLighting;
  fields.Authored("UUID", &Self::uuid_);
  fields.Authored("LightColour", &Self::light_colour_);
  fields.Authored("LightIntensity", &Self::light_intensity_);
  fields.Authored("LightRotation", &Self::light_rotation_);
  fields.Authored("ShadowStrength", &Self::shadow_strength_);
  fields.Authored("RimColor", &Self::rim_color_);
  fields.Authored("RimLightDirection", &Self::rim_light_direction_);
  fields.Authored("RimMin", &Self::rim_min_);
  fields.Authored("RimMax", &Self::rim_max_);
}

std::string AmbienceLighting::UUID() const { return OrDefault(uuid_); }

AmbienceState AmbienceLighting::GetAsState() const {
  AmbienceState state;
  state.PrimaryLightState = {ColourUtility::RGBtoHSV(light_colour_), light_intensity_, light_rotation_,
                             shadow_strength_};
  state.RimLightDirection = rim_light_direction_;
  state.RimMin = rim_min_;
  state.RimMax = rim_max_;
  state.RimColourHSV = ColourUtility::RGBtoHSV(rim_color_);
  return state;
}

void AmbienceBackgroundColor::Describe(Fields<AmbienceBackgroundColor>& fields) {
  using Self = AmbienceBackgroundColor;
  fields.Authored("UUID", &Self::uuid_);
  fields.Authored("TopColour", &Self::top_colour_);
  fields.Authored("MiddleColour", &Self::middle_colour_);
  fields.Authored("BottomColour", &Self::bottom_colour_);
  fields.Authored("MiddlePoint", &Self::middle_point_);
}

std::string AmbienceBackgroundColor::UUID() const { return OrDefault(uuid_); }

void AmbienceBackgroundColor::SetOnState(AmbienceState& state) const {
  state.TopColourHSV = ColourUtility::RGBtoHSV(top_colour_);
  state.MiddleColourHSV = ColourUtility::RGBtoHSV(middle_colour_);
  state.BottomColourHSV = ColourUtility::RGBtoHSV(bottom_colour_);
  state.MiddlePoint = middle_point_;
}

void AmbienceFX::Describe(Fields<AmbienceFX>& fields) {
  fields.Authored("UUID", &AmbienceFX::uuid_);
  fields.Required("templateFX", &AmbienceFX::template_fx_);
}

void AmbienceSystem::Describe(Fields<AmbienceSystem>& fields) {
  using Self = AmbienceSystem;
  fields.Required("skyboxMaterial", &Self::skybox_material_);
  fields.Required("tuvletPartMaterial", &Self::tuvlet_part_material_);
  fields.Authored("primaryLight", &Self::primary_light_);
  fields.Required("ambienceFXSpawnPoint", &Self::fx_spawn_point_);
  fields.Authored("localAmbienceLightings", &Self::local_lightings_);
  fields.Authored("localAmbienceBackgroundColors", &Self::local_background_colors_);
  fields.Authored("localAmbienceFXs", &Self::local_fxs_);
  fields.Injected(&Self::library_);
  fields.Injected(&Self::scenes_);
  fields.Injected(&Self::console_);
}

void AmbienceSystem::OnCreate() {
  active_scene_changed_ = scenes_->ActiveChanged.Subscribe([this](Scene& active) {
    // Another scene may have changed the materials meanwhile.
    if (&active == &Object().GetScene()) ApplyState(state_current_);
  });
  SetupOriginalValues();
  ApplyDefaults();
}

void AmbienceSystem::OnEnable() {
  commands_ += console_->Add("ambience.setLighting uuid duration", "Transitions to a new Ambience Lighting state", this,
                             &AmbienceSystem::SetAmbienceLighting);
  commands_ +=
      console_->Add("ambience.setBackgroundColor uuid duration", "Transitions to a new Ambience Background Color state",
                    this, &AmbienceSystem::SetAmbienceBackgroundColor);
  commands_ += console_->Add("ambience.setFX uuid", "Instantiate a FX", this, &AmbienceSystem::SetAmbienceFX);
}

void AmbienceSystem::OnDestroy() {
  active_scene_changed_.Reset();
  if (&scenes_->Active() != &Object().GetScene()) return;
  Copy(kSkyProps, original_values_, *skybox_material_);
  Copy(kRimProps, original_values_, *tuvlet_part_material_);
}

void AmbienceSystem::SetupOriginalValues() {
  Copy(kRimProps, Require(tuvlet_part_material_, "part material"), original_values_);
  Copy(kSkyProps, Require(skybox_material_, "sky material"), original_values_);
  local_lightings_by_uuid_ = IndexPresets(local_lightings_);
  local_background_colors_by_uuid_ = IndexPresets(local_background_colors_);
  local_fxs_by_uuid_ = IndexPresets(local_fxs_);
}

void AmbienceSystem::ApplyDefaults() {
  if (local_lightings_.empty() || local_background_colors_.empty()) {
    TD_LOG_ERROR("This scene has no local ambience light or colors set!");
    return;
  }
  AmbienceState state = local_lightings_.front()->GetAsState();
  local_background_colors_.front()->SetOnState(state);
  ApplyState(state);
  current_lighting_uuid_ = local_lightings_.front()->UUID();
  current_background_uuid_ = local_background_colors_.front()->UUID();
  if (!local_fxs_.empty()) current_fx_uuid_ = local_fxs_.front()->UUID();
}

void AmbienceSystem::ApplyState(const AmbienceState& state) {
  skybox_material_->SetColor(kTopColProp, state.TopColourRGB());
  skybox_material_->SetColor(kMidColProp, state.MiddleColourRGB());
  skybox_material_->SetColor(kBottomColProp, state.BottomColourRGB());
  skybox_material_->SetFloat(kMidPointProp, state.MiddlePoint);
  if (primary_light_) {
    const LightState& light = state.PrimaryLightState;
    primary_light_->Color = light.ColourRGB();
    primary_light_->Intensity = light.Intensity;
    primary_light_->Object().SetRotation(Euler(light.Rotation));
    primary_light_->ShadowStrength = light.ShadowStrength;
  }
  tuvlet_part_material_->SetColor(kRimColorProp, state.RimColourRGB());
  tuvlet_part_material_->SetVector(kRimDirProp, Vec4(state.RimLightDirection, 0));
  tuvlet_part_material_->SetFloat(kRimMinProp, state.RimMin);
  tuvlet_part_material_->SetFloat(kRimMaxProp, state.RimMax);
  state_current_ = state;
}

// Lighting and background.

void AmbienceSystem::SetAmbienceLighting(std::string uuid, float duration) {
  if (uuid == current_lighting_uuid_) return;
  if (uuid.empty()) {
    // The scene's first lighting is the default; a scene without one has none to go back to.
    if (local_lightings_.empty()) return;
    uuid = local_lightings_.front()->UUID();
  }
  const AmbienceLighting* preset = FindPreset(uuid, local_lightings_by_uuid_, library_->Lightings);
  if (!preset) {
    TD_LOG_WARNING("No AmbienceLigthing with UUID '{0}' is available.", uuid);
    return;
  }
  AmbienceState target = state_current_;
  preset->SetOnState(target);
  current_lighting_uuid_ = std::move(uuid);
  ChangeTo(target, &AmbienceState::TakeLighting, duration, light_routine_);
}

void AmbienceSystem::SetAmbienceBackgroundColor(std::string uuid, float duration) {
  if (uuid == current_background_uuid_) return;
  if (uuid.empty()) {
    if (local_background_colors_.empty()) return;
    uuid = local_background_colors_.front()->UUID();
  }
  const AmbienceBackgroundColor* preset =
      FindPreset(uuid, local_background_colors_by_uuid_, library_->BackgroundColors);
  if (!preset) {
    TD_LOG_WARNING("No BackgroundColor with UUID '{0}' is available.", uuid);
    return;
  }
  AmbienceState target = state_current_;
  preset->SetOnState(target);
  current_background_uuid_ = std::move(uuid);
  ChangeTo(target, &AmbienceState::TakeBackground, duration, background_color_routine_);
}

void AmbienceSystem::ChangeTo(const AmbienceState& target, Half half, float duration, TaskId& routine) {
  Stop(routine);
  if (duration > 0) {
    routine = Start(TransitionRoutine(target, half, duration));
  } else {
    ApplyState(target);
  }
}

Task<> AmbienceSystem::TransitionRoutine(AmbienceState target, Half half, float duration) {
  const AmbienceState start = state_current_;
  for (float timer = 0; timer < duration;) {
    timer = std::min(duration, timer + DeltaTime());
    // The other half may be changing too.
    AmbienceState state = state_current_;
    (state.*half)(AmbienceState::Lerp(start, target, timer / duration));
    ApplyState(state);
    co_await NextFrame();
  }
}

// The effect.

void AmbienceSystem::SetAmbienceFX(const std::string& uuid) {
  if (uuid == current_fx_uuid_) return;
  current_fx_uuid_ = uuid;
  if (uuid.empty()) {
    RemoveAmbienceFX();
  } else if (const AmbienceFX* preset = FindPreset(uuid, local_fxs_by_uuid_, library_->FXs)) {
    InstantiateAmbienceFX(preset->TemplateFX());
  } else {
    TD_LOG_WARNING("No FX with UUID '{0}' is available.", uuid);
  }
}

void AmbienceSystem::InstantiateAmbienceFX(const Template& effect) {
  RemoveAmbienceFX();
  spawned_fx_ = &effect.Instantiate(*fx_spawn_point_);
}

void AmbienceSystem::RemoveAmbienceFX() {
  if (spawned_fx_) spawned_fx_->Destroy();
  spawned_fx_ = nullptr;
}

namespace {

class AmbienceSystemInstaller final : public SceneComponentInstaller<AmbienceSystem> {};

class AmbienceLibraryInstaller final : public Installer {
 public:
  static void Describe(Fields<AmbienceLibraryInstaller>& fields) {
    fields.Required("library", &AmbienceLibraryInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<AmbienceLibrary>().FromInstance(library_).OnInstantiated(&AmbienceLibrary::Init);
  }

  std::shared_ptr<AmbienceLibrary> library_;
};

}  // namespace

void RegisterAmbience(Engine& engine) {
  engine.Register<AmbienceSystemInstaller, AmbienceSystem, AmbienceLibraryInstaller, AmbienceLibrary>();
  engine.Register<AmbienceLighting, AmbienceBackgroundColor, AmbienceFX>();
}

}  // namespace tandemere::client
