#pragma once

#include <array>
#include <optional>
#include <string>

#include "client/Avatars/VFXManager/VFXManager.h"

namespace tandemere::client {

class VFXManager;

/// Plays an effect when something on one of its layers enters the trigger on its object.
class ShowVFXOnHit final : public Component {
 public:
  static void Describe(Fields<ShowVFXOnHit>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { entered_.Reset(); }

  VFXEventRef vfx_event_;
  Handle<SceneObject> attach_to_;
  LayerMask object_layer_;
  VFXManager* vfx_manager_ = nullptr;
  Subscription entered_;
};

/// Flips through the cells of a texture atlas on its object's renderer, left to right and from the top row down.
class UVScreenAnimation final : public Component {
 public:
  static void Describe(Fields<UVScreenAnimation>& fields);

 private:
  void OnEnable() override;
  void OnLate() override;
  void ShowNextFrame();

  size_t material_index_ = 0;
  std::string material_uv_property_name_ = "_MainTex_ST";
  /// Columns and rows.
  std::array<int, 2> atlas_grid_size_{1, 1};
  bool randomize_first_frame_ = true;
  float framerate_ = 1;

  Handle<Renderer> renderer_;
  PropertyBlock property_block_;
  int total_frames_ = 1;
  int current_frame_ = 0;
  float elapsed_time_ = 0;
};

/// Slides a renderer's texture by a fixed step in every frame.
class ScrollUV final : public Component {
 public:
  static void Describe(Fields<ScrollUV>& fields);

 private:
  void OnEnable() override { target_renderer_->SetPropertyBlock({}); }
  void OnLate() override;

  Handle<Renderer> target_renderer_;
  Vec2 tiling_{1};
  Vec2 scroll_speed_{0};
  PropertyBlock property_block_;
};

}  // namespace tandemere::client
