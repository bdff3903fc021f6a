#pragma once

#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
