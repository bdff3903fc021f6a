/*
 * Draws the screen at the render stage and pictures on demand, both through one Device that is
 * absent when nothing is to be drawn. A picture starts with Begin; then a plan is built and
 * painted for each view, overlays may follow, and the result is copied to the window or read back.
 * The plan, the overlay list and the quality are shared by all pictures, so one must be finished
 * before the next begins. Only DrawScreen updates which renderers count as visible and what
 * IsInView answers from.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Gl/Painter.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderAssets.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {
namespace {

/// Shader time starts again after this many seconds, before a float grows too coarse for smooth movement.
constexpr double kShaderTimePeriod = 3600;

/// The last of `components` in the first of `scenes` that has any, or else the last of all.
template <class T>
const T* Choose(const std::vector<T*>& components, std::span<const Scene* const> scenes) {
  for (const Scene* scene : scenes) {
    // The lists are in order of enabling, so a search from the back finds the one enabled last.
    const auto found = std::find_if(components.rbegin(), components.rend(),
                                    [&](const T* component) { return &component->Object().GetScene() == scene; });
    if (found != components.rend()) return *found;
  }
  return components.empty() ? nullptr : components.back();
}

// The height must not be 0. ScreenSize and the size check in TakePicture see to that before this
// is called.
float AspectOf(int width, int height) { return static_cast<float>(width) / static_cast<float>(height); }

}  // namespace

/// What exists only when something is drawn.
struct RenderSystem::Device {
  Device(const EngineSettings& settings)
      : Shown(settings.Display != DisplayMode::Offscreen), Surface(Window::Open(settings)) {}

  /// Whether the screen is a window, rather than a picture for screenshots only.
  bool Shown;
  // Declared before the painter, so that the window and its GL context are there first and go
  // last. It's needed off screen too.
  std::unique_ptr<Window> Surface;
  gl::Painter Brush;
  ViewPlan Plan;
  DrawList Overlay;
  /// Of the picture in hand.
  QualitySettings Quality;
};

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), screen_(engine.Get<Screen>()) {
  // Without a device no stage is subscribed to, so PumpWindow and DrawFrame can use `device_`
  // unchecked.
  if (engine.Settings().Display == DisplayMode::None) return;
  device_ = std::make_unique<Device>(engine.Settings());
  if (device_->Shown) stages_ += engine.At(Stage::Window, [this] { PumpWindow(); });
  stages_ += engine.At(Stage::Render, [this] { DrawFrame(); });
}

// Defined here because Device must be a complete type where its unique_ptr is destroyed.
RenderSystem::~RenderSystem() = default;

Vec2 RenderSystem::ScreenSize() const { return glm::max(screen_.Size(), 1.f); }

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> cameras = cameras_;
  // A camera that clears only depth draws on top of what another has drawn. If the camera above it
  // in the hierarchy is disabled, that picture is missing, so it is left out too. The search
  // starts at the parent so as not to find the camera itself.
  std::erase_if(cameras, [](const Camera* camera) {
    const SceneObject* parent = camera->Object().Parent();
    const Camera* base = parent ? parent->GetInParents<Camera>() : nullptr;
    return base && !base->IsEnabled() && camera->Clear == ClearMode::Depth;
  });
  // Stable, so cameras of equal Order draw in the order of enabling.
  std::ranges::stable_sort(cameras, {}, &Camera::Order);
  return cameras;
}

// Once the screen has been drawn without any camera, the list exists but is empty, and the answer
// is false.
bool RenderSystem::IsInView(Vec3 center, float radius, int layer) const {
  return !sights_ || std::ranges::any_of(*sights_, [&](const Sight& sight) {
    return sight.Layers.Contains(layer) && sight.Volume.Touches(center, radius);
  });
}

Lighting RenderSystem::LightingFor(const View& view) const {
  std::vector<const Scene*> scenes;
  // The camera's own scene comes first, then the active one. With no light or environment enabled
  // at all, the defaults of Lighting stay.
  if (view.Source) scenes = {&view.Source->Object().GetScene(), &engine_.GetScenes().Active()};
  Lighting lighting;
  if (const Light* light = Choose(lights_, scenes)) lighting.Sun = light->GetSunlight();
  if (const Environment* environment = Choose(environments_, scenes)) lighting.Air = *environment;
  return lighting;
}

void RenderSystem::SetQualityLevel(int level) { quality_level_ = std::clamp(level, 0, QualitySettings::kHighestLevel); }

Image RenderSystem::Capture(const Camera& camera, int width, int height, const Material* stamp) {
  return TakePicture(width, height, camera.Background, [&] {
    DrawCamera(camera, AspectOf(width, height));
    if (!stamp) return;
    // The positions are pixels of this picture, so the quad covers it whole.
    device_->Overlay.Batches().AddQuads({.Material = stamp}, QuadOf(Rect::FromCorners({0, 0}, {width, height})));
    DrawOverlay();
  });
}

Image RenderSystem::CaptureCameras(int width, int height) {
  return TakePicture(width, height, kBlack, [&] {
    for (const Camera* camera : Cameras()) DrawCamera(*camera, AspectOf(width, height));
  });
}

Image RenderSystem::Capture(const View& view, const Lighting& lighting, std::span<Renderer* const> renderers, int width,
                            int height) {
  return TakePicture(width, height, view.Background, [&] {
    device_->Plan.Build(view, lighting, renderers, device_->Quality.ShadowMapSize);
    device_->Brush.Paint(device_->Plan, Seconds());
  });
}

// Goes through DrawScreen, so unlike the captures it uses the current quality level, raises
// DrawingOverlay and updates what counts as visible.
Image RenderSystem::Screenshot() {
  const glm::ivec2 size = ScreenSize();
  if (!device_) return Image(size.x, size.y, kBlack.ToBytes());
  DrawScreen();
  return device_->Brush.Picture().Read();
}

RenderStatistics RenderSystem::Statistics() const { return device_ ? device_->Brush.Statistics() : RenderStatistics(); }

void RenderSystem::PumpWindow() {
  if (device_->Surface->PumpEvents(engine_.Get<InputState>())) engine_.QuitRequested = true;
  const glm::ivec2 size = device_->Surface->Size();
  screen_.Width = size.x;
  screen_.Height = size.y;
}

void RenderSystem::DrawFrame() {
  // An interval of 3 draws frames 0, 3 and 6. The first test also keeps an interval of 0 from
  // dividing by zero.
  if (RenderInterval > 1 && engine_.Time().FrameCount() % RenderInterval != 0) return;
  if (device_->Shown) {
    DrawScreen();
    device_->Brush.Picture().CopyToWindow();
    device_->Surface->Swap();
    return;
  }
  // With no swap to hold them back, frames would pile up in the driver. Waiting for the last one, and not for this one,
  // lets the driver work while the next is simulated.
  device_->Surface->MakeCurrent();
  glFinish();
  DrawScreen();
  glFlush();
}

void RenderSystem::DrawScreen() {
  const glm::ivec2 size = ScreenSize();
  Begin(size.x, size.y, quality_level_);
  // Cleared once before all cameras, so that a renderer seen by any of them ends up visible.
  for (Renderer* renderer : renderers_) renderer->visible_ = false;
  sights_.emplace();
  for (const Camera* camera : Cameras()) {
    DrawCamera(*camera, AspectOf(size.x, size.y));
    // A renderer may have been disabled while the batches were built, and must not be marked
    // visible then.
    for (Renderer* renderer : device_->Plan.Seen()) renderer->visible_ = renderer->IsActiveAndEnabled();
    // Has to be taken now, as the next camera builds its own view into the same plan.
    sights_->push_back({Frustum(device_->Plan.GetView().WorldToClip()), camera->Layers});
  }
  core::Guarded([&] { DrawingOverlay.Raise(device_->Overlay.Batches()); });
  DrawOverlay();
}

void RenderSystem::Begin(int width, int height, int quality_level) {
  device_->Surface->MakeCurrent();
  // Kept for the rest of the picture, since each plan built later takes its shadow map size from
  // here.
  device_->Quality = QualitySettings::OfLevel(quality_level);
  device_->Brush.Begin(width, height, device_->Quality);
}

void RenderSystem::DrawCamera(const Camera& camera, float aspect) {
  const View view = camera.ViewFor(aspect);
  // A copy, since a renderer may enable others while it builds its batches.
  const std::vector<Renderer*> renderers = renderers_;
  device_->Plan.Build(view, LightingFor(view), renderers, device_->Quality.ShadowMapSize);
  device_->Brush.Paint(device_->Plan, Seconds());
}

void RenderSystem::DrawOverlay() {
  DrawList& overlay = device_->Overlay;
  overlay.AddNewBatchesInOrder();
  overlay.Sort();
  device_->Brush.PaintOverlay(overlay, Seconds());
  // The list is reused, so batches left in it would turn up again in the next picture.
  overlay.Clear();
}

Image RenderSystem::TakePicture(int width, int height, const Color& background, const std::function<void()>& draw) {
  // Checked before the device is, so a bad size fails in the same way when nothing is drawn.
  if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide) {
    throw core::ArgumentError("A picture can't have that size");
  }
  // `draw` doesn't run without a device, which is why the callers' lambdas use `device_`
  // unchecked.
  if (!device_) return Image(width, height, background.ToBytes());
  Begin(width, height, QualitySettings::kHighestLevel);
  draw();
  return device_->Brush.Picture().Read();
}

float RenderSystem::Seconds() const {
  // The remainder is taken as a double and narrowed afterwards, to keep its precision: 3725
  // seconds give 125.
  return static_cast<float>(std::fmod(engine_.Time().Scaled().Now, kShaderTimePeriod));
}

void RegisterRender(Engine& engine) {
  engine.Register<Camera, Environment, Light, LineRenderer, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer>();
  AddRenderLoaders(engine.Content());
  engine.Get<RenderSystem>();
}

}  // namespace tandemere::engine
