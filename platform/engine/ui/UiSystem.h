#pragma once

#include <memory>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/ui/Painting.h"

namespace tandemere::engine {

class Canvas;
class FontLibrary;

/// The materials for one way of drawing UI.
struct UiMaterials {
  Material Shapes;
  Material Glyphs;
  Material BillboardGlyphs;

  const Material& For(QuadKind kind) const { return kind == QuadKind::Shape ? Shapes : Glyphs; }
};

/// Lays out the enabled canvases in each frame, draws the overlays, and owns what all UI and text share.
class UiSystem final : public Module {
 public:
  explicit UiSystem(Engine& engine);

  /// Opened on first use.
  FontLibrary& Fonts();
  /// A font of the library, as an asset.
  std::shared_ptr<Font> LoadFont(std::string_view path);
  GlyphAtlas& Atlas() { return atlas_; }
  /// For what nearer things hide, or for what is drawn over them.
  const UiMaterials& Materials(bool occluded) const { return occluded ? occluded_ : on_top_; }

  /// The enabled root canvases: those in the world, then those of cameras, then the overlays.
  std::vector<Canvas*> CanvasesBackToFront() const;

 private:
  friend class Canvas;

  void Add(Canvas& canvas) { canvases_.push_back(&canvas); }
  void Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }
  void DrawOverlays(BatchList& batches) const;

  Engine& engine_;
  std::shared_ptr<FontLibrary> fonts_;
  GlyphAtlas atlas_;
  UiMaterials occluded_;
  UiMaterials on_top_;
  std::vector<Canvas*> canvases_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::engine
