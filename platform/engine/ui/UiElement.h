#pragma once

#include <optional>

#include "platform/engine/ui/UiRect.h"

namespace tandemere::engine {

class BatchList;
struct UiMaterials;

/// What an object inherits from those above it on its canvas.
struct UiContext {
  /// From the object's space to the canvas's.
  Mat4 ToCanvas{1};
  /// The same with the squeeze of pressed controls, which shows but doesn't change what is touched.
  Mat4 Shown{1};
  /// Multiplies every colour. Nothing is drawn or touched at an alpha of 0.
  Color Tint = kWhite;
  /// In the canvas's space.
  std::optional<Rect> Clip;
  bool TakesPointer = true;
  bool Interactable = true;
};

/// Where a canvas is being drawn to.
struct UiTarget {
  BatchList& Batches;
  const UiMaterials& Materials;
  /// From the canvas's space to the world, or to the screen's pixels.
  Mat4 Transform{1};
  int Order = 0;
};

/// Base of the components that take part in a canvas's layout, picture or pointer tests.
class UiElement : public Component {
 public:
  /// The rectangle of its object, which is added if there is none.
  UiRect& GetRect() const {
    if (!rect_) rect_ = &UiRect::Of(Object());
    return *rect_;
  }

  /// The size that its content needs along an axis (0 is x); heights are for the given width.
  virtual float ContentSize(int /*axis*/, float /*width*/) { return 0; }
  /// Called in each layout once its object's area is known, ahead of the children.
  virtual void Arrange(const Rect& /*area*/) {}
  /// True keeps its object and those below it from being drawn or touched, even while it is disabled.
  virtual bool HidesTree() const { return false; }
  /// Changes what its own object and those below it inherit.
  virtual void Influence(UiContext& /*context*/) const {}
  virtual void Draw(const UiContext& /*context*/, UiTarget& /*target*/) {}
  /// Whether a finger at a point of its object's space lands on it.
  virtual bool IsHitAt(Vec2 /*point*/) const { return false; }

 protected:
  /// Takes the place of the create hook.
  virtual void OnAttached() {}
  /// Its object's rectangle at the last layout.
  const Rect& Area() const { return GetRect().laid_out_; }

 private:
  void OnCreate() final {
    GetRect().elements_.emplace_back(this);
    OnAttached();
  }

  mutable Handle<UiRect> rect_;
};

}  // namespace tandemere::engine
