/*
 * Keeps a graphic's quads between frames and paints them again only when its area has changed or a
 * setter has reset the record of the painted one. Drawing adds the kept quads to shared batches
 * and applies the canvas's transform and tint to them there, so moving or fading a graphic through
 * its context needs no new painting. The image part follows the same path: its setters change a
 * style, and `Paint` turns that into quads.
 */
#include "platform/engine/ui/UiGraphic.h"

#include "platform/engine/render/Image.h"
#include "platform/engine/ui/UiEventSystem.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {

void UiGraphic::Describe(Fields<UiGraphic>& fields) {
  fields.Authored("color", &UiGraphic::color_);
  fields.Authored("blocksPointer", &UiGraphic::BlocksPointer);
}

void UiGraphic::SetColor(Color color) {
  // The exchange yields the old colour, so setting the same one again keeps the quads. An image's
  // colour is built into them, hence the repaint for a new one.
  if (std::exchange(color_, color) != color) Repaint();
}

bool UiGraphic::IsHitAt(Vec2 point) const {
  if (!Area().Contains(point)) return false;
  // An explicit setting wins, even a false one inside a button.
  return BlocksPointer ? *BlocksPointer : Object().GetInParents<PointerHandler>() != nullptr;
}

void UiGraphic::Draw(const UiContext& context, UiTarget& target) {
  if (color_.A <= 0) return;
  // An empty optional equals no rectangle, so a reset by `Repaint` leads here just as a new area
  // does.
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
    // These corners are the batch's own, so changing them leaves the kept mesh untinted and in the
    // object's space for the next frame.
    for (BatchVertex& corner : target.Batches.AddQuads(style, run.Corners)) {
      corner.Position = TransformPoint(context.Shown, corner.Position);
      if (tinted) corner.Color = (Color::FromBytes(corner.Color) * context.Tint).ToBytes();
    }
  }
}

void UiImage::Describe(Fields<UiImage>& fields) {
  fields.Inherit<UiGraphic>();
  // The inner function outlives this helper, so it holds the member pointer by value.
  const auto style = [&fields](std::string_view name, auto member) {
    fields.Custom(name, [member](UiImage& image, const core::Node& node, const FieldContext& context) {
      ReadField(node, image.style_.*member, context);
    });
  };
  style("gradient", &ShapeStyle::Gradient);
  style("radius", &ShapeStyle::Corners);
  style("ring", &ShapeStyle::Ring);
  style("blur", &ShapeStyle::Blur);
  style("border", &ShapeStyle::Border);
  style("shadow", &ShapeStyle::Shadow);
  style("depth", &ShapeStyle::Depth);
  style("sprite", &ShapeStyle::Sprite);
  style("keepAspect", &ShapeStyle::KeepAspect);
  style("cornerDivisor", &ShapeStyle::CornerDivisor);
  style("fill", &ShapeStyle::Fill);
  style("fillAmount", &ShapeStyle::FillAmount);
  style("fillStart", &ShapeStyle::FillStart);
}

// The reset happens once per call, so a write through a reference kept past the next draw wouldn't
// show.
ShapeStyle& UiImage::EditStyle() {
  Repaint();
  return style_;
}

std::shared_ptr<Texture> UiImage::GetTexture() const { return style_.Sprite ? style_.Sprite->Texture : nullptr; }

void UiImage::SetTexture(std::shared_ptr<Texture> texture) {
  SetSprite(texture ? Sprite::Of(std::move(texture)) : nullptr);
}

void UiImage::SetFillAmount(float amount) {
  // Compares after clamping: 1.2 on a full image is 1 again and repaints nothing.
  if (Clamp01(amount) != style_.FillAmount) EditStyle().FillAmount = Clamp01(amount);
}

void UiImage::Paint(QuadMesh& mesh, const Rect& area) { PaintShape(mesh, style_, GetColor(), area); }

}  // namespace tandemere::engine
