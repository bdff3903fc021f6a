#pragma once

#include "platform/engine/ui/UiEventSystem.h"
#include "platform/engine/ui/UiGroup.h"

namespace tandemere::engine {

/// A window onto a larger child, which a finger drags and flings, and which springs back from beyond its ends. Code
/// scrolls it by moving that child.
class UiScroll final : public UiClip, public PressHandler, public DragHandler {
 public:
  static void Describe(Fields<UiScroll>& fields);

  bool IsHitAt(Vec2 point) const override { return Area().Contains(point); }
  void OnPointerDown(const Pointer&) override { velocity_ = Vec2(0); }
  void OnDragBegin(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer& pointer) override;
  void OnWheel(float notches) override;

 private:
  struct Grip {
    int FingerId = 0;
    /// From the finger to the content's position, in this object's space.
    Vec2 Offset{0};
  };

  void OnLate() override;
  void OnDisable() override { velocity_ = Vec2(0); }

  /// 1 for each direction that scrolls, else 0.
  Vec2 Axes() const { return {horizontal_, vertical_}; }
  std::optional<Vec2> ToLocal(Vec2 pixel) const;
  /// The nearest position at which the content leaves no gap; smaller content rests at the top left.
  Vec2 Settled(Vec2 position) const;
  Vec2 ContentPosition() const { return content_->Object().LocalPosition(); }
  void MoveContent(Vec2 position);

  Handle<UiRect> content_;
  bool horizontal_ = false;
  bool vertical_ = true;
  std::optional<Grip> grip_;
  Vec2 velocity_{0};
};

}  // namespace tandemere::engine
