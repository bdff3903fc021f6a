/*
 * Holds an image's look in one style, which is read from data or changed by setters and turned
 * into quads by `Paint`. Setters go through `EditStyle`, which has the kept quads discarded.
 */
#include "platform/engine/ui/UiImage.h"

#include "platform/engine/render/Sprite.h"

namespace tandemere::engine {

void UiImage::Describe(Fields<UiImage>& fields) {
  fields.Inherit<UiGraphic>();
  const auto style = [&fields](std::string_view name, auto member) {
    // Only the pointer to the style's member is captured; the image itself arrives with each read.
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

ShapeStyle& UiImage::EditStyle() {
  Repaint();
  return style_;
}

std::shared_ptr<Texture> UiImage::GetTexture() const { return style_.Sprite ? style_.Sprite->Texture : nullptr; }

void UiImage::SetTexture(std::shared_ptr<Texture> texture) {
  // No texture means no sprite at all, so `GetTexture` gives null again.
  SetSprite(texture ? Sprite::Of(std::move(texture)) : nullptr);
}

void UiImage::SetFillAmount(float amount) {
  // An unchanged amount skips `EditStyle`, and with it the repaint.
  if (Clamp01(amount) != style_.FillAmount) EditStyle().FillAmount = Clamp01(amount);
}

void UiImage::Paint(QuadMesh& mesh, const Rect& area) { PaintShape(mesh, style_, GetColor(), area); }

}  // namespace tandemere::engine
