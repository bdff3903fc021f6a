#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/text/TextLayout.h"
#include "platform/engine/ui/Painting.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::engine {

/// What texts on canvases and in the world have in common. Measurements are always up to date.
class Label {
 public:
  static void Describe(Fields<Label>& fields);
  virtual ~Label() = default;

  const std::string& Text() const { return text_; }
  /// UTF-8 in logical order. It is markup only if the label is authored as "rich".
  virtual void SetText(std::string text);

  float FontSize() const { return format_.Size; }
  void SetFontSize(float size) { EditFormat().Size = size; }
  void SetAutoSize(bool on) { EditFormat().AutoSize = on; }
  const TextFormat& Format() const { return format_; }
  /// For changes; don't keep the reference.
  TextFormat& EditFormat();

  /// Null for the default font.
  void SetFont(std::shared_ptr<Font> font);
  /// While this is off, each paragraph takes the direction of its first letter.
  bool IsRightToLeft() const { return right_to_left_; }
  void SetRightToLeft(bool on);

  /// The size that the text needs when nothing wraps it.
  Vec2 PreferredSize() { return Measure(TextLayout::kUnbounded); }
  /// The size that the text needs when it wraps at `width`.
  Vec2 Measure(float width);
  /// The area that the lines take up, in the object's space.
  Rect TextArea() { return Arranged(Box()).Area; }
  /// The font size after auto-sizing.
  float ShownFontSize() { return Arranged(Box()).Size; }

 protected:
  /// What the text is fitted into.
  virtual Rect Box() const = 0;
  virtual void OnLabelChanged() = 0;
  void PaintLabel(QuadMesh& mesh, const Rect& box, Color color);

  TextFormat format_{.Size = 44};

 private:
  const TextLayout& Layout();
  const ArrangedText& Arranged(const Rect& box);
  void ForgetLayout();

  std::string text_;
  TextPaint paint_;
  std::shared_ptr<Font> font_;
  bool rich_ = false;
  bool right_to_left_ = false;

  std::optional<TextLayout> layout_;
  std::optional<ArrangedText> arranged_;
  Rect arranged_box_;
  /// The last measurements unwrapped and wrapped, which layout asks for again in every frame. They hold for the layout
  /// and the format that they were made with.
  struct Measured {
    float Width;
    TextFormat Format;
    Vec2 Size;
  };
  std::array<std::optional<Measured>, 2> measured_;
};

/// A text in its object's rectangle; see `Label` for what can be done with it.
class UiText : public UiGraphic, public Label {
 public:
  static void Describe(Fields<UiText>& fields) {
    fields.Inherit<UiGraphic>();
    fields.Inherit<Label>();
  }

  float PreferredWidth() { return PreferredSize().x; }

  float ContentSize(int axis, float width) override { return axis == 0 ? PreferredWidth() : Measure(width).y; }

 private:
  Rect Box() const override { return GetRect().LocalRect(); }
  void OnLabelChanged() override { Repaint(); }
  void Paint(QuadMesh& mesh, const Rect& area) override { PaintLabel(mesh, area, GetColor()); }
};

/// A text in the world with no canvas, in its object's xy plane and in world units; see `Label`.
///
/// As a billboard it faces each camera, and the property "_billboardTransform" of its block scales it by xy and then
/// moves it by zw in the camera's plane.
class WorldText : public BatchRenderer, public Label {
 public:
  static void Describe(Fields<WorldText>& fields);
  WorldText();

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  /// The box around its lines, in the object's space.
  Bounds TextBounds();

 private:
  Rect Box() const override { return Rect::FromCorners(-box_ / 2.0f, box_ / 2.0f); }
  void OnLabelChanged() override { painted_ = false; }
  void BuildBatches(const View& view, BatchList& batches) override;
  std::optional<Bounds> LocalBounds() const override;

  Color color_ = kWhite;
  /// The size of the box, around the object's origin, that the text is aligned in and fitted to.
  Vec2 box_{0};
  bool billboard_ = false;
  bool occluded_ = true;
  QuadMesh mesh_;
  bool painted_ = false;
  /// How far the painted glyphs reach from the origin.
  float reach_ = 0;
};

}  // namespace tandemere::engine
