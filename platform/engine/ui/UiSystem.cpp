/*
 * Keeps the list of canvases, refreshes them in the layout stage and adds the overlays to the
 * batches when the render system draws its overlay. One set of materials serves UI that nearer
 * things can hide, and a second, derived from it, serves UI drawn over everything. RegisterUi
 * makes the component types known to the engine and adds asset loaders that draw on the shared
 * font library.
 */
#include "platform/engine/ui/UiSystem.h"

#include <tuple>

#include "platform/core/Log.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Layouts.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::engine {
namespace {

UiMaterials MakeOccludedMaterials() {
  const RenderState state{.Pass = RenderPass::Transparent, .Blend = BlendMode::Premultiplied, .DoubleSided = true};
  const Material glyphs(Shader::BuiltIn("UiText"), state);
  UiMaterials materials{Material(Shader::BuiltIn("UiShape"), state), glyphs, glyphs};
  materials.BillboardGlyphs.SetFloat("_billboard", 1);
  return materials;
}

// Turns a set of materials into one that ignores depth and is drawn in the overlay pass.
UiMaterials OnTop(UiMaterials materials) {
  for (Material* material : {&materials.Shapes, &materials.Glyphs, &materials.BillboardGlyphs}) {
    material->State.Pass = RenderPass::Overlay;
    material->State.Depth = DepthTest::Always;
  }
  return materials;
}

/// Of two canvases, the one with the greater key is in front.
auto DepthKey(const Canvas* canvas) {
  const Camera* camera = canvas->ViewingCamera();
  const float distance = camera ? glm::distance(camera->Object().Position(), canvas->Object().Position()) : 0;
  // The tuple compares from left to right, so distance only decides between canvases that are
  // equal in all else. It is negated to put the nearer in front: at distances 10 and 4, -10 sorts
  // before -4.
  return std::tuple(canvas->IsOverlay(), camera ? camera->Order : 0, canvas->FillsScreen(), canvas->Order, -distance);
}

/// The order below which overlays are hidden.
int CoveredOrder(std::span<Canvas* const> canvases) {
  // With no covering canvas this stays the lowest int, which hides nothing. With covering canvases
  // of orders 5 and 10 the result is 10: an overlay of order 9 is hidden and one of order 10 is
  // not.
  int order = std::numeric_limits<int>::min();
  for (const Canvas* canvas : canvases) {
    if (!canvas->Covers) continue;
    const std::vector<Camera*> cameras = canvas->GetEngine().Get<RenderSystem>().Cameras();
    // A canvas covers only if its camera is the last in the render system's list.
    if (!cameras.empty() && cameras.back() == canvas->ViewingCamera()) order = std::max(order, canvas->Order);
  }
  return order;
}

}  // namespace

// on_top_ is built from occluded_, so occluded_ must stay declared before it.
UiSystem::UiSystem(Engine& engine) : engine_(engine), occluded_(MakeOccludedMaterials()), on_top_(OnTop(occluded_)) {
  subscriptions_ += engine.At(Stage::Layout, [this] {
    for (Canvas* canvas : canvases_) core::Guarded([canvas] { canvas->Refresh(); });
  });
  subscriptions_ += engine.Get<RenderSystem>().DrawingOverlay.Subscribe(this, &UiSystem::DrawOverlays);
}

FontLibrary& UiSystem::Fonts() {
  if (!fonts_) fonts_ = std::make_shared<FontLibrary>(engine_.Content().FullPath("."));
  return *fonts_;
}

std::shared_ptr<Font> UiSystem::LoadFont(std::string_view path) {
  Font& font = Fonts().Get(path);
  // The pointer shares ownership of the whole library while pointing at one font, so a font in use
  // keeps its library alive.
  return {fonts_, &font};
}

std::vector<Canvas*> UiSystem::CanvasesBackToFront() const {
  std::vector<Canvas*> roots;
  const int covered_order = CoveredOrder(canvases_);
  for (Canvas* canvas : canvases_) {
    if (canvas->IsRoot() && (!canvas->IsOverlay() || canvas->Order >= covered_order)) roots.push_back(canvas);
  }
  // Canvases with equal keys keep the order in which they were added.
  std::ranges::stable_sort(roots, {}, DepthKey);
  return roots;
}

void UiSystem::DrawOverlays(BatchList& batches) const {
  const int covered_order = CoveredOrder(canvases_);
  for (const Canvas* canvas : canvases_) {
    if (!canvas->IsOverlay() || !canvas->IsRoot() || canvas->Order < covered_order) continue;
    UiTarget target{batches, on_top_, canvas->Object().LocalToWorld(), canvas->Order};
    canvas->DrawTree(target);
  }
}

namespace {

// The loaders hold the UiSystem by reference, so it must exist whenever one of them runs.
void AddLoaders(Assets& assets, UiSystem& ui) {
  for (const char* ending : {".ttf", ".otf"}) {
    assets.AddLoader<Font>(ending, [&ui](Assets&, const std::string& path) { return ui.LoadFont(path); });
  }
  // "🔒.emoji" needs no file.
  static constexpr std::string_view kEmoji = ".emoji";
  assets.AddLoader<Texture>(std::string(kEmoji), [&ui](Assets&, std::string_view path) {
    return std::make_shared<Texture>(DrawEmoji(ui.Fonts(), path.substr(0, path.rfind(kEmoji))));
  });
  // Loads the texture under the same path, which leads to the emoji loader above.
  assets.AddLoader<Sprite>(std::string(kEmoji),
                           [](Assets& from, const std::string& path) { return Sprite::Of(from.Load<Texture>(path)); });
}

}  // namespace

void RegisterUi(Engine& engine) {
  engine.Register<Canvas, UiRect, UiImage, UiText, WorldText, UiGroup, UiClip, UiSafeArea, UiRow, UiColumn, UiGrid>();
  engine.Register<UiButton, UiToggle, UiToggleGroup, UiSlider, UiScroll, UiPointerEvents>();
  AddLoaders(engine.Content(), engine.Get<UiSystem>());
  engine.Get<UiEventSystem>();
}

}  // namespace tandemere::engine
