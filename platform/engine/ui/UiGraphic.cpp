#include "platform/engine/ui/UiGraphic.h"

#include "platform/engine/ui/Pointer.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {

void UiGraphic::Describe(Fields<UiGraphic>& fields) {
  fields.Authored("color", &UiGraphic::color_);
  fields.Authored("blocksPointer", &UiGraphic::BlocksPointer);
}

void UiGraphic::SetColor(Color color) {
  if (std::exchange(color_, color) != color) Repaint();
}

bool UiGraphic::IsHitAt(Vec2 point) const {
  if (!Area().Contains(point)) return false;
  return BlocksPointer ? *BlocksPointer : Object().GetInParents<PointerHandler>() != nullptr;
}

void UiGraphic::Draw(const UiContext& context, UiTarget& target) {
  if (color_.A <= 0) return;
  if (painted_area_ != Area()) {
    mesh_.Clear();
    Paint(mesh_, Area());
    painted_area_ = Area();
  }
  // Quads are moved to the canvas's space here, so that neighbouring graphics share a draw call.
  for (const QuadMesh::Run& run : mesh_.Runs()) {
    const BatchStyle style{.Material = &target.Materials.For(run.Kind),
                           .Texture = run.Texture.get(),
                           .Transform = target.Transform,
                           .Clip = context.Clip,
                           .Order = target.Order};
    for (QuadMesh::Quad quad : run.Quads) {
      for (BatchVertex& corner : quad) {
        corner.Position = TransformPoint(context.Shown, corner.Position);
        if (context.Tint != kWhite) corner.Color = (Color::FromBytes(corner.Color) * context.Tint).ToBytes();
      }
      target.Batches.AddQuads(style, quad);
    }
  }
}

}  // namespace tandemere::engine
