/*
 * Prepares text in stages, each built when it is first asked for and then kept: the string becomes
 * a layout, the layout is measured for a width, and it is arranged in a box for painting. A change
 * of text, font or direction drops every stage, while a change of format drops only the
 * arrangement. World text paints the result into a mesh of its own, which it reuses until the
 * label or its colour changes.
 */
#include "platform/engine/ui/Label.h"

#include "platform/engine/text/Font.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {

void Label::Describe(Fields<Label>& fields) {
  // A member pointer can't reach into a nested record, so this chains two: for "size", first the
  // label's format, then its Size.
  const auto part = [&fields](std::string_view name, auto record, auto member) {
    fields.Custom(name, [=](Label& label, const core::Node& node, const FieldContext& context) {
      ReadField(node, label.*record.*member, context);
    });
  };
  fields.Authored("text", &Label::text_);
  fields.Authored("rich", &Label::rich_);
  fields.Authored("font", &Label::font_);
  part("size", &Label::format_, &TextFormat::Size);
  part("autoSize", &Label::format_, &TextFormat::AutoSize);
  part("minSize", &Label::format_, &TextFormat::MinSize);
  part("wrap", &Label::format_, &TextFormat::Wrap);
  part("ellipsis", &Label::format_, &TextFormat::Ellipsis);
  part("lineSpacing", &Label::format_, &TextFormat::LineSpacing);
  fields.Custom("align", [](Label& label, const core::Node& node, const FieldContext& context) {
    label.format_.Alignment = ReadAlignment(node, context);
  });
  part("bold", &Label::paint_, &TextPaint::Bold);
  part("gradient", &Label::paint_, &TextPaint::Gradient);
  part("outline", &Label::paint_, &TextPaint::Outline);
  part("shadow", &Label::paint_, &TextPaint::Shadow);
}

// An equal text costs only the comparison, so callers may set it in every frame.
void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ForgetLayout();
}

void Label::SetFont(std::shared_ptr<Font> font) {
  if (std::exchange(font_, font) != font) ForgetLayout();
}

void Label::SetRightToLeft(bool on) {
  if (std::exchange(right_to_left_, on) != on) ForgetLayout();
}

// Drops the arrangement before the caller has written through the reference, so OnLabelChanged
// should only mark things as stale: arranging there would store the old format's result. The
// layout doesn't depend on the format, and measurements carry a copy to compare with, so both
// stay.
TextFormat& Label::EditFormat() {
  arranged_.reset();
  OnLabelChanged();
  return format_;
}

void Label::ForgetLayout() {
  layout_.reset();
  // Measurements are checked against width and format alone, so they would outlive a change of
  // text unless cleared here.
  measured_ = {};
  arranged_.reset();
  OnLabelChanged();
}

const TextLayout& Label::Layout() {
  if (!layout_) {
    FontLibrary& fonts = Engine::Current().Get<UiSystem>().Fonts();
    layout_.emplace(fonts, font_ ? *font_ : fonts.Default(), rich_ ? ParseRichText(text_) : ParsePlainText(text_),
                    right_to_left_);
  }
  return *layout_;
}

namespace {

/// Whether two formats measure alike.
bool SameFormat(const TextFormat& a, const TextFormat& b) {
  // A field left out of the comparison would let Measure return an outdated size, so a change in
  // the record's size stops the build.
  static_assert(sizeof(TextFormat) == 28, "compare every field of the format");
  return a.Size == b.Size && a.AutoSize == b.AutoSize && a.MinSize == b.MinSize && a.Wrap == b.Wrap &&
         a.Ellipsis == b.Ellipsis && a.Alignment == b.Alignment && a.LineSpacing == b.LineSpacing;
}

}  // namespace

Vec2 Label::Measure(float width) {
  // Unwrapped and wrapped sizes have a slot each, because a layout asks for the width and then the
  // height; with a single slot, each question would push out the other's answer.
  std::optional<Measured>& measured = measured_[width == TextLayout::kUnbounded ? 0 : 1];
  if (!measured || measured->Width != width || !SameFormat(measured->Format, format_)) {
    measured = Measured{width, format_, Layout().Measure(format_, width)};
  }
  return measured->Size;
}

// Remembers one box only, so asking for two boxes in turn arranges the text each time.
const ArrangedText& Label::Arranged(const Rect& box) {
  if (!arranged_ || arranged_box_ != box) {
    arranged_ = Layout().Arrange(format_, box);
    arranged_box_ = box;
  }
  return *arranged_;
}

void Label::PaintLabel(QuadMesh& mesh, const Rect& box, Color color) {
  PaintText(mesh, Arranged(box), paint_, color, Engine::Current().Get<UiSystem>().Atlas());
}

void WorldText::Describe(Fields<WorldText>& fields) {
  fields.Inherit<Renderer>();
  fields.Inherit<Label>();
  fields.Authored("color", &WorldText::color_);
  fields.Authored("box", &WorldText::box_);
  fields.Authored("billboard", &WorldText::billboard_);
  fields.Authored("occluded", &WorldText::occluded_);
}

// Replaces the whole format, since the default size of 44 is meant for canvas units and would be
// 44 world units here.
WorldText::WorldText() { format_ = {.Size = 0.25f, .MinSize = 0.05f, .Wrap = false}; }

void WorldText::SetColor(Color color) {
  // Colour is painted into the mesh but has no part in the layout, which is kept.
  if (std::exchange(color_, color) != color) painted_ = false;
}

Bounds WorldText::TextBounds() {
  const Rect area = TextArea();
  return Bounds::FromCorners(Vec3(area.Min(), 0), Vec3(area.Max(), 0));
}

std::optional<Bounds> WorldText::LocalBounds() const {
  // The reach is known only once the text has been painted.
  if (!painted_) return std::nullopt;
  static const PropertyId kPlacement("_billboardTransform");
  const Vec4* placement = GetPropertyBlock().FindVector(kPlacement);
  if (!placement) return Bounds{kZero, Vec3(reach_)};
  const Vec4 size = glm::abs(*placement);
  // Allows for the larger scale and the whole shift, in every direction since a billboard turns. A
  // reach of 2 with a placement of (1.5, 1, 0.5, 0) gives 3.5. Absolute values cover mirrored
  // scales.
  return Bounds{kZero, Vec3(reach_ * std::max(size.x, size.y) + size.z + size.w)};
}

void WorldText::BuildBatches(const View&, BatchList& batches) {
  if (!std::exchange(painted_, true)) {
    mesh_.Clear();
    PaintLabel(mesh_, Box(), color_);
    const Rect area = TextArea();
    // The distance to the farthest corner, with a font size to spare: an area of 4 by 2 around (1,
    // 0) has it at (3, 1), so 3.16 plus the font size.
    reach_ = glm::length(glm::abs(area.Center()) + area.Size() / 2.0f) + FontSize();
  }
  const UiMaterials& materials = GetEngine().Get<UiSystem>().Materials(occluded_);
  // Each run has its own texture and so goes in as its own quads. The transform is read anew each
  // time, so moving the object needs no repainting.
  for (const QuadMesh::Run& run : mesh_.Runs()) {
    const BatchStyle style{.Material = billboard_ ? &materials.BillboardGlyphs : &materials.Glyphs,
                           .Texture = run.Texture.get(),
                           .Transform = Object().LocalToWorld()};
    batches.AddQuads(style, run.Corners);
  }
}

}  // namespace tandemere::engine
