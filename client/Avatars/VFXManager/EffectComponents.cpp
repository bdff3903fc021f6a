/*
 * Plays an effect on a trigger hit, and animates textures by writing tiling and offset into a
 * renderer's property block. Both texture components do their work in OnLate. The flip book counts
 * frames in its own fields and paces them by elapsed time, while the scroller keeps no offset and
 * steps on from the one it reads back from the renderer.
 */
#include "client/Avatars/VFXManager/EffectComponents.h"

#include "client/Avatars/VFXManager/VFXManager.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/Collider.h"

namespace tandemere::client {

void ShowVFXOnHit::Describe(Fields<ShowVFXOnHit>& fields) {
  fields.Required("vfxEvent", &ShowVFXOnHit::vfx_event_);
  fields.Authored("attachTo", &ShowVFXOnHit::attach_to_);
  fields.Authored("objectLayer", &ShowVFXOnHit::object_layer_);
  fields.Injected(&ShowVFXOnHit::vfx_manager_);
}

void ShowVFXOnHit::OnEnable() {
  entered_ = Object().Require<Collider>().TriggerEntered.Subscribe([this](Collider& other) {
    if (object_layer_.Contains(other.Object().Layer())) vfx_manager_->PlayVFXEvent(vfx_event_, attach_to_);
  });
}

void UVScreenAnimation::Describe(Fields<UVScreenAnimation>& fields) {
  fields.Authored("materialIndex", &UVScreenAnimation::material_index_);
  fields.Authored("materialUVPropertyName", &UVScreenAnimation::material_uv_property_name_);
  fields.Custom("atlasGridSize", [](UVScreenAnimation& animation, const Node& size, const FieldContext& context) {
    ReadField(size, animation.atlas_grid_size_, context);
    // A zero here would make total_frames_ zero, and ShowNextFrame divides by it.
    if (std::ranges::min(animation.atlas_grid_size_) < 1) size.Fail("an atlas has at least one column and one row");
  });
  fields.Authored("randomizeFirstFrame", &UVScreenAnimation::randomize_first_frame_);
  fields.Authored("framerate", &UVScreenAnimation::framerate_);
}

void UVScreenAnimation::OnEnable() {
  renderer_ = &Object().Require<Renderer>();
  total_frames_ = atlas_grid_size_[0] * atlas_grid_size_[1];
  elapsed_time_ = 0;
  // ShowNextFrame wraps the number, so total_frames_ itself would mean the first cell. Without the
  // random start, enabling again goes on from the cell after the last one shown.
  if (randomize_first_frame_) current_frame_ = RandomRange(1, total_frames_);
  ShowNextFrame();
}

void UVScreenAnimation::OnLate() {
  // Time stands still while the renderer is out of sight. A framerate of zero or less leaves the
  // first cell up and never reaches the division below.
  if (!renderer_->IsVisible() || framerate_ <= 0) return;
  elapsed_time_ += DeltaTime();
  if (elapsed_time_ < 1 / framerate_) return;
  // Keeps the remainder, so late frames don't slow the average: at 4 per second, 0.3 elapsed
  // leaves 0.05.
  elapsed_time_ -= 1 / framerate_;
  ShowNextFrame();
}

void UVScreenAnimation::ShowNextFrame() {
  const auto [columns, rows] = atlas_grid_size_;
  const int frame = current_frame_ % total_frames_;
  current_frame_ = frame + 1;
  const Vec2 size = 1.f / Vec2(columns, rows);
  // Offsets count rows from the bottom, frames from the top. In a grid of 4 by 2, frame 5 is
  // column 1 of the lower row: cell (1, 0), offset (0.25, 0).
  const Vec2 cell(frame % columns, rows - 1 - frame / columns);
  property_block_.SetVector(material_uv_property_name_, Vec4(size, size * cell));
  renderer_->SetPropertyBlock(property_block_, material_index_);
}

void ScrollUV::Describe(Fields<ScrollUV>& fields) {
  fields.Required("targetRenderer", &ScrollUV::target_renderer_);
  fields.Authored("tiling", &ScrollUV::tiling_);
  fields.Authored("scrollSpeed", &ScrollUV::scroll_speed_);
}

void ScrollUV::OnLate() {
  static const PropertyId kTilingAndOffset = "_MainTex_ST";
  property_block_ = target_renderer_->GetPropertyBlock();
  const Vec4 last = property_block_.GetVector(kTilingAndOffset);
  property_block_.SetVector(kTilingAndOffset, Vec4(tiling_, std::fmod(last.z + scroll_speed_.x, 1.f),
                                                   std::fmod(last.w + scroll_speed_.y, 1.f)));
  target_renderer_->SetPropertyBlock(property_block_);
}

}  // namespace tandemere::client
