#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class Canvas;
class UiElement;

/// Along which sides a rectangle takes the size of its content: its text, or the children that it lays out.
enum class UiFit : uint8_t { None = 0, Width = 1, Height = 2, Both = 3 };
TD_ENUM_NAMES(UiFit, None, Width, Height, Both)

/// The rectangle of a UI object, in canvas units with y up. By default it fills its parent's.
///
/// Two anchors mark a region of the parent's rectangle. The size is that region's plus the size delta, and the pivot
/// lies at the anchored position from the same point of that region. The object's origin is the pivot; moving the
/// object moves the rectangle too.
class UiRect final : public Component {
 public:
  UiRect();
  ~UiRect() override;
  static void Describe(Fields<UiRect>& fields);
  /// The object's rectangle, added if it has none.
  static UiRect& Of(SceneObject& object);

  Vec2 AnchorMin() const { return anchor_min_; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { Change(pivot_, pivot); }
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position) { Change(position_, position); }
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 delta) { Change(size_delta_, delta); }
  /// These change the size delta so that the rectangle gets this size with its present anchors.
  void SetWidth(float width) { SetSize(0, width); }
  void SetHeight(float height) { SetSize(1, height); }
  /// Covers the parent's rectangle exactly.
  void FillParent();

  /// In the object's own space. What content and layouts decide is as of the last layout.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// Bottom left, top left, top right, bottom right. On an overlay canvas, world units are screen pixels.
  std::array<Vec3, 4> WorldCorners() const;

  /// Lays out this object and those below it at once, which otherwise happens before each frame is drawn.
  void LayOutNow();

  UiFit Fit = UiFit::None;
  /// Where not negative, what a layout or `Fit` takes as its size in place of its own or its content's.
  Vec2 Preferred{-1};
  /// Above 0, its share of the room that a row or column has left over.
  float Flex = 0;
  /// Keeps to its anchors inside a row, column or grid.
  bool IgnoreLayout = false;

  // For layouts. Axis 0 is x and axis 1 is y.

  /// The size that it asks for along an axis; heights are for the given width.
  float PreferredSize(int axis, float width) const;
  /// Whether it wants all the room that there is along an axis.
  bool Stretches(int axis) const { return anchor_min_[axis] != anchor_max_[axis] && !Fits(axis); }
  /// Overrides the anchors with an area of the parent's space; nothing gives them their say again.
  void Place(const std::optional<Rect>& area) { placed_ = area; }

 private:
  friend class Canvas;
  friend class UiElement;

  /// Where the search for the rectangle that holds this one went, as last found: layout asks every rectangle for its
  /// parent's in every frame, and looking for components by type is slow.
  struct Holder {
    static constexpr size_t kMostSteps = 8;
    /// The count of changes when it was found; it holds only while that is the same.
    uint64_t Changes = ~uint64_t{0};
    /// This object's canvas, if any.
    const Canvas* Own = nullptr;
    /// The ancestors that the search passed, the nearest first; the last is the one with the rectangle, if any has one.
    std::array<const SceneObject*, kMostSteps> Path{};
    /// Their canvases, which are asked each time whether they fill the screen.
    std::array<const Canvas*, kMostSteps> Canvases{};
    size_t Steps = 0;
    const UiRect* Rect = nullptr;
    /// False when the ancestors were too many to remember.
    bool Complete = false;
  };

  /// Counts the rectangles and canvases that were made or destroyed, each of which may change what another finds.
  static void NoteHoldersChanged();

  void OnEnable() override { Reposition(); }
  void OnDestroy() override { NoteHoldersChanged(); }
  void OnParentChanged() override;

  /// Finds the holder again unless nothing that it depends on has changed.
  const Holder& FindHolder() const;
  /// Whether the object and the ancestors that the search passed are still those that it found.
  bool HolderStands() const;

  bool Fits(int axis) const { return (static_cast<int>(Fit) >> axis & 1) != 0; }
  void Pin(int axis, float size);
  void ReadSize(int axis, const core::Node& node);
  void AnchorAt(Vec2 point);

  /// Nothing when no ancestor has a rectangle.
  std::optional<Rect> ParentRect() const;
  Vec2 AnchorPoint(const Rect& parent) const;
  Vec2 AnchorSpan(const Rect& parent) const { return (anchor_max_ - anchor_min_) * parent.Size(); }
  Rect AroundPivot(const Rect& parent) const;
  bool WasObjectMoved() const { return !placed_ && Vec2(Object().LocalPosition()) != written_position_; }
  void MoveObject(const Rect& parent);
  void Reposition();
  void Change(Vec2& value, Vec2 to);
  void SetSize(int axis, float size);

  float ContentSize(int axis, float width) const;
  void FitContent(const Rect& parent);
  void LayOut(const std::optional<Rect>& parent);
  void LayOutContent(const Rect& area);
  static void LayOutChildren(const SceneObject& object, const Rect& area);

  Vec2 anchor_min_{0};
  Vec2 anchor_max_{1};
  Vec2 pivot_{0.5f};
  Vec2 position_{0};
  Vec2 size_delta_{0};
  std::optional<Rect> placed_;
  /// Where this component last put its object. Any other position was set by someone else, and is kept.
  Vec2 written_position_{0};
  /// `LocalRect()` at the last layout, which is what is drawn and touched.
  Rect laid_out_;
  /// The UI components of the same object, in their order.
  std::vector<Handle<UiElement>> elements_;
  mutable Holder holder_;
};

}  // namespace tandemere::engine
