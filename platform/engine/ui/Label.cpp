#include "platform/engine/ui/Label.h"

#include "platform/engine/text/Font.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {

void Label::Describe(Fields<Label>& fields) {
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

TextFormat& Label::EditFormat() {
  arranged_.reset();
  OnLabelChanged();
  return format_;
}

void Label::ForgetLayout() {
  layout_.reset();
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
  static_assert(sizeof(TextFormat) == 28, "compare every field of the format");
  return a.Size == b.Size && a.AutoSize == b.AutoSize && a.MinSize == b.MinSize && a.Wrap == b.Wrap &&
         a.Ellipsis == b.Ellipsis && a.Alignment == b.Alignment && a.LineSpacing == b.LineSpacing;
}

}  // namespace

Vec2 Label::Measure(float width) {
  std::optional<Measured>& measured = measured_[width == TextLayout::kUnbounded ? 0 : 1];
  if (!measured || measured->Width != width || !SameFormat(measured->Format, format_)) {
    measured = Measured{width, format_, Layout().Measure(format_, width)};
  }
  return measured->Size;
}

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

}  // namespace tandemere::engine
