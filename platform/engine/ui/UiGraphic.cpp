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
  const bool tinted = context.Tint != kWhite;
  for (const QuadMesh::Run& run : mesh_.Runs()) {
    const BatchStyle style{.Material = &target.Materials.For(run.Kind),
                           .Texture = run.Texture.get(),
                           .Transform = target.Transform,
                           .Clip = context.Clip,
                           .Order = target.Order};
    for (BatchVertex& corner : target.Batches.AddQuads(style, run.Corners)) {
      corner.Position = TransformPoint(context.Shown, corner.Position);
      if (tinted) corner.Color = (Color::FromBytes(corner.Color) * context.Tint).ToBytes();
    }
  }
}

}  // namespace tandemere::engine
