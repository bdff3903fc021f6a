/*
 * Decides what one view draws and in what order. Build empties the last plan, lets the renderers
 * that pass the layer and frustum tests submit their draws, adds the sky, then merges and sorts.
 * The boxes of visible shadow receivers then shape the shadow volume, which picks casters from the
 * candidates kept during the first pass.
 */
#include "platform/engine/render/ViewPlan.h"

#include "platform/core/Log.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {
namespace {

const PropertyId kMiddleColour("_MiddleColour");

/// After every other opaque surface, so that only the pixels that stay empty are shaded.
constexpr int kSkyOrder = 1 << 20;

/// Takes a point (x, y) of clip space to the direction in the world that is seen there.
Mat4 RayMatrix(const View& view) {
  const Mat4 clip_to_camera = glm::inverse(view.Projection);
  const Mat3 camera_to_world(view.Right(), view.Up(), -view.Forward());
  const auto ray = [&](float x, float y) { return camera_to_world * ProjectPoint(clip_to_camera, {x, y, 0}); };
  const Vec3 centre = ray(0, 0);
  // At a fixed depth the ray changes evenly with x and y, so three samples describe it: the first
  // two columns are the steps from the centre, and the last is the centre itself.
  return {Vec4(ray(1, 0) - centre, 0), Vec4(ray(0, 1) - centre, 0), Vec4(view.Forward(), 0), Vec4(centre, 1)};
}

}  // namespace

ViewPlan::ViewPlan() : default_sky_(Shader::BuiltIn("Sky")) {}

void ViewPlan::Build(const View& view, const Lighting& lighting, std::span<Renderer* const> renderers,
                     int shadow_texels) {
  view_ = view;
  lighting_ = lighting;
  poses_.Clear();
  merger_.Begin();
  draws_.Clear();
  casters_.Clear();
  candidates_.clear();
  seen_.clear();

  const std::optional<Bounds> receivers = AddRenderers(renderers);
  if (view.Clear == ClearMode::Sky) AddSky();
  merger_.JoinUnordered(draws_, poses_, false);
  draws_.Sort();
  // This has to follow the sort, which decides which draws are neighbours.
  merger_.JoinNeighbours(draws_, view.WorldToClip());

  const bool shadows = receivers && shadow_texels > 0 && lighting.Sun.ShadowStrength > 0;
  shadow_ = shadows ? FitShadowVolume(view, lighting.Sun, *receivers, shadow_texels) : std::nullopt;
  if (shadow_) AddCasters();
}

Color ViewPlan::HazeColor() const { return Sky().GetColor(kMiddleColour); }

std::optional<Bounds> ViewPlan::AddRenderers(std::span<Renderer* const> renderers) {
  const Frustum frustum(view_.WorldToClip());
  const Vec3 forward = view_.Forward();
  std::optional<Bounds> receivers;
  for (Renderer* renderer : renderers) {
    if (!view_.Layers.Contains(renderer->Object().Layer())) continue;
    core::Guarded([&] {
      const std::optional<Bounds> bounds = renderer->Prepare(poses_);
      // Kept before the frustum test, because something outside the view can still throw a shadow
      // into it.
      if (bounds && renderer->CastsShadows) candidates_.push_back({renderer, *bounds});
      // A renderer without bounds cannot be culled, so it goes on and is sorted by its object's
      // position. The return ends this renderer's turn, not the loop.
      if (bounds && !frustum.Touches(*bounds)) return;

      const Vec3 center = bounds ? bounds->Center : renderer->Object().Position();
      renderer->Submit(view_, draws_, {renderer->SortingOrder, glm::dot(center - view_.Position, forward), bounds});
      seen_.push_back(renderer);
      if (!bounds || !renderer->ReceivesShadows) return;
      if (!receivers) receivers = bounds;
      receivers->Encapsulate(*bounds);
    });
  }
  return receivers;
}

void ViewPlan::AddCasters() {
  const Frustum frustum(shadow_->WorldToClip);
  for (const Caster& candidate : candidates_) {
    if (!frustum.Touches(candidate.WorldBounds)) continue;
    candidate.Source->SubmitShadow(casters_);
    // A renderer that is also in view was already added by AddRenderers, hence the duplicates.
    seen_.push_back(candidate.Source);
  }
  merger_.JoinUnordered(casters_, poses_, true);
  casters_.Sort();
}

void ViewPlan::AddSky() {
  // The quad runs from -1 to 1 on both axes and so fills the view, and the matrix turns its
  // corners into rays.
  draws_.Batches().AddQuads({.Material = &Sky(), .Transform = RayMatrix(view_)}, QuadOf({-1, -1, 2, 2}));
  draws_.AddNewBatches(nullptr, {.Order = kSkyOrder});
}

const Material& ViewPlan::Sky() const { return lighting_.Air.Sky ? *lighting_.Air.Sky : default_sky_; }

}  // namespace tandemere::engine
