/*
 * Takes a picture of one object: Render turns the viewing direction into the world, Measure finds
 * the box around the enabled renderers, Frame fits a view to it, and the RenderSystem captures
 * those same renderers.
 */
#include "platform/engine/render/ModelPreview.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::engine {
namespace {

constexpr float kSmallestFrame = 1e-3f;

std::vector<Renderer*> EnabledRenderers(const SceneObject& model) {
  std::vector<Renderer*> renderers = model.GetAllInChildren<Renderer>();
  std::erase_if(renderers, [](const Renderer* renderer) { return !renderer->IsEnabled(); });
  return renderers;
}

}  // namespace

std::optional<Bounds> ModelPreview::Measure(const SceneObject& model) {
  std::optional<Bounds> total;
  for (const Renderer* renderer : EnabledRenderers(model)) {
    const std::optional<Bounds> bounds = renderer->WorldBounds();
    // Renderers with nothing to show have no bounds and don't count; if none has any, the result
    // is empty and Render frames a default box.
    if (!bounds) continue;
    if (!total) total = bounds;
    total->Encapsulate(*bounds);
  }
  return total;
}

View ModelPreview::Frame(const Bounds& bounds, float aspect) const {
  View view{.Rotation = LookRotation(Direction), .Clear = ClearMode::Color, .Background = Background};
  const Vec3 seen = bounds.Transformed(glm::mat4_cast(glm::inverse(view.Rotation))).Extents;
  // Padding scales both sides alike: at 0.1, a half height of 2 becomes 2.2.
  const float half_height = std::max(std::max(seen.y, seen.x / aspect) * (1 + Padding), kSmallestFrame);
  const float field = FieldOfView * kDegreesToRadians;
  const float gap = Orthographic ? 1 : half_height / std::tan(field / 2);
  const float far = 2 * (gap + seen.z * 2);
  // Backs off from the centre by half the depth and the gap, so the box starts at `gap`, beyond
  // the near plane at 0 or gap / 2.
  view.Position = bounds.Center + view.Rotation * Vec3(Offset, -gap - seen.z);
  view.Projection =
      Orthographic ? glm::orthoRH_NO(-half_height * aspect, half_height * aspect, -half_height, half_height, 0.f, far)
                   : glm::perspectiveRH_NO(field, aspect, gap / 2, far);
  return view;
}

Image ModelPreview::Render(const SceneObject& model, int width, int height) const {
  ModelPreview in_world = *this;
  // Done on a copy, because Frame expects a direction in the world and this preview keeps its own.
  in_world.Direction = model.Rotation() * Direction;
  const View view =
      in_world.Frame(Measure(model).value_or(Bounds()), static_cast<float>(width) / static_cast<float>(height));
  RenderSystem& system = model.GetEngine().Get<RenderSystem>();
  // The picture mustn't depend on the place that happens to be loaded.
  const Lighting lighting{.Air = {.HazeOpacity = 0}, .Sun = system.LightingFor(view).Sun};
  return system.Capture(view, lighting, EnabledRenderers(model), width, height);
}

}  // namespace tandemere::engine
