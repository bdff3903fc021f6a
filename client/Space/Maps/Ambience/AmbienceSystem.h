#pragma once

#include <memory>
#include <string>

#include "client/Space/Maps/Ambience/AmbienceLibrary.h"
#include "platform/engine/render/PropertyBlock.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::engine {
class Light;
class Material;
class Scenes;
}  // namespace tandemere::engine

namespace tandemere::client {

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
