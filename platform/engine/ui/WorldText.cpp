/*
 * Paints a label into a mesh only when something has changed, and hands that mesh to the renderer
 * as batches for each view. A change clears painted_, and the next BuildBatches paints again and
 * measures how far the text reaches, which LocalBounds then uses.
 */
#include "platform/engine/ui/WorldText.h"

#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {

void WorldText::Describe(Fields<WorldText>& fields) {
  fields.Inherit<Renderer>();
  fields.Inherit<Label>();
  fields.Authored("color", &WorldText::color_);
  fields.Authored("box", &WorldText::box_);
  fields.Authored("billboard", &WorldText::billboard_);
  fields.Authored("occluded", &WorldText::occluded_);
}

WorldText::WorldText() { format_ = {.Size = 0.25f, .MinSize = 0.05f, .Wrap = false}; }

void WorldText::SetColor(Color color) {
  if (std::exchange(color_, color) != color) painted_ = false;
}

Bounds WorldText::TextBounds() {
  const Rect area = TextArea();
  return Bounds::FromCorners(Vec3(area.Min(), 0), Vec3(area.Max(), 0));
}

std::optional<Bounds> WorldText::LocalBounds() const {
  // The reach is unknown or out of date until the text is painted.
  if (!painted_) return std::nullopt;
  static const PropertyId kPlacement("_billboardTransform");
  const Vec4* placement = GetPropertyBlock().FindVector(kPlacement);
  if (!placement) return Bounds{kZero, Vec3(reach_)};
  const Vec4 size = glm::abs(*placement);
  // Covers the scaled and shifted text in whichever direction it is turned: a reach of 2 with the
  // placement (1.5, 1, 0.5, 0) gives 2 * 1.5 + 0.5 = 3.5.
  return Bounds{kZero, Vec3(reach_ * std::max(size.x, size.y) + size.z + size.w)};
}

void WorldText::BuildBatches(const View&, BatchList& batches) {
  if (!std::exchange(painted_, true)) {
    mesh_.Clear();
    PaintLabel(mesh_, Box(), color_);
    const Rect area = TextArea();
    // The distance to the farthest corner, with a font size as margin: a centered area of 6 by 8
    // gives 5 plus the font size.
    reach_ = glm::length(glm::abs(area.Center()) + area.Size() / 2.0f) + FontSize();
  }
  const UiMaterials& materials = GetEngine().Get<UiSystem>().Materials(occluded_);
  for (const QuadMesh::Run& run : mesh_.Runs()) {
    const BatchStyle style{.Material = billboard_ ? &materials.BillboardGlyphs : &materials.Glyphs,
                           .Texture = run.Texture.get(),
                           .Transform = Object().LocalToWorld()};
    batches.AddQuads(style, run.Corners);
  }
}

}  // namespace tandemere::engine
