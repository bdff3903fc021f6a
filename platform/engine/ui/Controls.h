#pragma once

#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiEventSystem.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::engine {

class UiToggle;

/// What a control multiplies the colours of its object and its descendants by.
struct ControlColors {
  Color Normal = kWhite;
  Color Pressed{0.9f, 0.86f, 0.86f, 1};
  Color Disabled{0.8f, 0.78f, 0.8f, 0.55f};

  static void Describe(Fields<ControlColors>& fields);
};

/// Base of buttons, toggles and sliders. While it is pressed, its picture darkens and shrinks, and then it springs
/// back; the object's own scale is left to others. Fingers land on the images and texts at and below its object.
class UiControl : public UiElement, public PressHandler {
 public:
  static void Describe(Fields<UiControl>& fields);

  /// Its own switch.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsPressed() const { return fingers_ > 0; }

  ControlColors Colors;
  float PressedScale = 0.92f;

  void Influence(UiContext& context) const override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

 protected:
  /// Whether it is running, and interactable both itself and in all its groups.
  bool IsUsable() const;

 private:
  void OnFrame() override;
  void OnDisable() override { squeeze_ = squeeze_speed_ = 0; }

  bool interactable_ = true;
  int fingers_ = 0;
  /// 1 when fully pressed; the spring takes it a little below 0.
  float squeeze_ = 0;
  float squeeze_speed_ = 0;
};

class UiButton final : public UiControl {
 public:
  static void Describe(Fields<UiButton>& fields);

  AuthoredEvent<> Clicked;

  void OnPointerClick(const Pointer& pointer) override;
};

/// Keeps at most one of its toggles on.
class UiToggleGroup final : public Component {
 public:
  static void Describe(Fields<UiToggleGroup>& fields);

  /// Whether a click on the toggle that is on switches it off.
  bool AllowNone = false;

 private:
  friend class UiToggle;

  Handle<UiToggle> chosen_;
};

/// A switch that a click flips.
class UiToggle final : public UiControl {
 public:
  static void Describe(Fields<UiToggle>& fields);

  bool IsOn() const { return on_; }
  /// Raises `Changed` if it is a change, after the toggle that this one takes over from in its group.
  void SetOn(bool on) { Switch(on, true); }
  void SetOnSilently(bool on) { Switch(on, false); }
  void SetGroup(UiToggleGroup* group);

  AuthoredEvent<bool> Changed;

  void OnPointerClick(const Pointer& pointer) override;

 private:
  void OnAttached() override { Settle(false); }
  void Switch(bool on, bool notify);
  /// Brings the group and the marks in line with its state.
  void Settle(bool notify);

  bool on_ = false;
  Handle<UiToggleGroup> group_;
  /// Objects that are active only while it is on, and only while it is off.
  Handle<SceneObject> when_on_;
  Handle<SceneObject> when_off_;
};

/// A value that follows a finger along its rectangle, from the left or from the bottom.
class UiSlider final : public UiControl, public DragHandler {
 public:
  static void Describe(Fields<UiSlider>& fields);
  UiSlider() { PressedScale = 1; }

  float Value() const { return value_; }
  /// Clamps the value, and raises `Changed` if it is then a change.
  void SetValue(float value);
  void SetValueSilently(float value) { value_ = Clamp(value, min_, max_); }

  AuthoredEvent<float> Changed;

  void Arrange(const Rect& area) override;
  bool IsHitAt(Vec2 point) const override { return Area().Contains(point); }
  void OnPointerDown(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override { MoveTo(pointer); }

 private:
  void MoveTo(const Pointer& pointer);

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool vertical_ = false;
  /// Filled as far as the value.
  Handle<UiImage> fill_;
  /// Anchored at the value's place along its parent.
  Handle<UiRect> handle_;
};

/// Offers the pointer events of its object to content and to other components.
class UiPointerEvents final : public Component, public PressHandler, public HoverHandler {
 public:
  static void Describe(Fields<UiPointerEvents>& fields);

  AuthoredEvent<> Down;
  AuthoredEvent<> Up;
  AuthoredEvent<> Clicked;
  AuthoredEvent<> Entered;
  AuthoredEvent<> Exited;

  void OnPointerDown(const Pointer&) override { Down.Raise(); }
  void OnPointerUp(const Pointer&) override { Up.Raise(); }
  void OnPointerClick(const Pointer&) override { Clicked.Raise(); }
  void OnPointerEnter(const Pointer&) override { Entered.Raise(); }
  void OnPointerExit(const Pointer&) override { Exited.Raise(); }
};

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
