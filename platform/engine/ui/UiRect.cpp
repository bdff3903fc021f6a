/*
 * Works out where a UI object's rectangle lies and keeps the object's position in step with it.
 * Layout runs from the top down: a rectangle fits its content, moves its object, lets its elements
 * arrange things and then passes its area to the children. Moves made by other code are noticed by
 * comparing the object's position with the one last written, and become the new anchored position.
 * The way up to the parent's rectangle is remembered, and a count shared by all engines tells when
 * it must be searched again.
 */
#include "platform/engine/ui/UiRect.h"

#include <atomic>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Painting.h"

namespace tandemere::engine {
namespace {

/// The rectangles and canvases made or destroyed so far, in every engine.
std::atomic<uint64_t> holders_changed{0};

}  // namespace

UiRect::UiRect() { NoteHoldersChanged(); }

UiRect::~UiRect() { NoteHoldersChanged(); }

void UiRect::NoteHoldersChanged() { holders_changed.fetch_add(1, std::memory_order_relaxed); }

void UiRect::Describe(Fields<UiRect>& fields) {
  using core::Node;
  // Each of these builds on those before it: a side that is given a size stops stretching, and so can be anchored.
  fields.Custom("size", [](UiRect& rect, const Node& node, const FieldContext&) {
    // A single number, or null, goes for both axes.
    for (int axis : {0, 1}) rect.ReadSize(axis, node.IsArray() ? node.At(axis) : node);
  });
  fields.Custom("width", [](UiRect& rect, const Node& node, const FieldContext&) { rect.ReadSize(0, node); });
  fields.Custom("height", [](UiRect& rect, const Node& node, const FieldContext&) { rect.ReadSize(1, node); });
  fields.Custom("fit", [](UiRect& rect, const Node& node, const FieldContext&) {
    rect.Fit = node.As<UiFit>();
    for (int axis : {0, 1}) {
      // A fitted side starts with no size; `FitContent` gives it one at layout.
      if (rect.Fits(axis)) rect.Pin(axis, 0);
    }
  });
  fields.Custom("anchor", [](UiRect& rect, const Node& node, const FieldContext& context) {
    rect.AnchorAt(ReadAlignment(node, context));
  });
  fields.Custom("anchors", [](UiRect& rect, const Node& node, const FieldContext& context) {
    Vec4 anchors;
    ReadField(node, anchors, context);
    rect.anchor_min_ = {anchors.x, anchors.y};
    rect.anchor_max_ = {anchors.z, anchors.w};
  });
  fields.Custom("pivot", [](UiRect& rect, const Node& node, const FieldContext& context) {
    rect.pivot_ = ReadAlignment(node, context);
  });
  fields.Authored("position", &UiRect::position_);
  fields.Custom("margin", [](UiRect& rect, const Node& node, const FieldContext& context) {
    Insets margin;
    ReadField(node, margin, context);
    for (int axis : {0, 1}) {
      const float total = margin.Total()[axis];
      const float towards_end = rect.Stretches(axis) ? rect.pivot_[axis] : rect.anchor_min_[axis];
      // A stretched side with 10 left, 30 right and pivot 0.5 moves by 10 - 40 * 0.5 = -10 and
      // shrinks by 40, so in a parent from 0 to 200 it covers 10 to 170. A side anchored at the
      // end, at 1, moves by the left margin minus the total, which is minus the right one.
      rect.position_[axis] += (axis == 0 ? margin.Left : margin.Bottom) - total * towards_end;
      if (rect.Stretches(axis)) rect.size_delta_[axis] -= total;
    }
  });
  fields.Authored("preferred", &UiRect::Preferred);
  fields.Authored("flex", &UiRect::Flex);
  fields.Authored("ignoreLayout", &UiRect::IgnoreLayout);
}

void UiRect::Pin(int axis, float size) {
  // Equal anchors span nothing, so the size delta alone is the size.
  anchor_min_[axis] = anchor_max_[axis] = 0.5f;
  size_delta_[axis] = size;
}

// Null makes the side stretch over the parent; a number pins it at the centre, from where an
// anchor can move it.
void UiRect::ReadSize(int axis, const core::Node& node) {
  if (!node.IsNull()) return Pin(axis, node.AsFloat());
  anchor_min_[axis] = size_delta_[axis] = 0;
  anchor_max_[axis] = 1;
}

// A stretched side keeps its anchors and takes only the pivot.
void UiRect::AnchorAt(Vec2 point) {
  pivot_ = point;
  for (int axis : {0, 1}) {
    if (!Stretches(axis)) anchor_min_[axis] = anchor_max_[axis] = point[axis];
  }
}

UiRect& UiRect::Of(SceneObject& object) {
  UiRect* rect = object.Get<UiRect>();
  return rect ? *rect : object.Add<UiRect>();
}

// An area that the old parent's layout gave means nothing under the new one, so the anchors decide
// again.
void UiRect::OnParentChanged() { placed_.reset(); }

bool UiRect::HolderStands() const {
  // The remembered rectangle and canvases may be used only while the count is unchanged. The
  // path's pointers are merely compared with a fresh walk upwards, which reveals an ancestor that
  // has moved elsewhere.
  if (holder_.Changes != holders_changed.load(std::memory_order_relaxed)) return false;
  const SceneObject* node = &Object();
  for (size_t step = 0; step < holder_.Steps; ++step) {
    node = node->Parent();
    if (node != holder_.Path[step]) return false;
  }
  // A search that found no rectangle went up to the root.
  return holder_.Rect || !node->Parent();
}

const UiRect::Holder& UiRect::FindHolder() const {
  if (HolderStands()) return holder_;
  holder_ = {.Changes = holders_changed.load(std::memory_order_relaxed), .Own = Object().Get<Canvas>()};
  for (SceneObject* above = Object().Parent(); above; above = above->Parent()) {
    if (holder_.Steps == Holder::kMostSteps) {
      // Too deep to remember: this count matches no real one, so the next call searches again, and
      // `ParentRect` walks up by itself.
      holder_.Changes = ~uint64_t{0};
      return holder_;
    }
    holder_.Path[holder_.Steps] = above;
    holder_.Rect = above->Get<UiRect>();
    // A canvas beside a rectangle is left out, because that rectangle's `LocalRect` asks for it.
    holder_.Canvases[holder_.Steps++] = holder_.Rect ? nullptr : above->Get<Canvas>();
    if (holder_.Rect) break;
  }
  holder_.Complete = true;
  return holder_;
}

std::optional<Rect> UiRect::ParentRect() const {
  const Holder& holder = FindHolder();
  if (!holder.Complete) {
    for (SceneObject* above = Object().Parent(); above; above = above->Parent()) {
      if (const UiRect* rect = above->Get<UiRect>()) return rect->LocalRect();
      // A canvas that has not been created yet has no rectangle.
      if (const Canvas* canvas = above->Get<Canvas>(); canvas && canvas->FillsScreen()) return canvas->ScreenArea();
    }
    return std::nullopt;
  }
  // Canvases noted here are nearer than the rectangle, which can only be at the last step, so they
  // come first.
  for (size_t step = 0; step < holder.Steps; ++step) {
    if (holder.Canvases[step] && holder.Canvases[step]->FillsScreen()) return holder.Canvases[step]->ScreenArea();
  }
  return holder.Rect ? std::optional(holder.Rect->LocalRect()) : std::nullopt;
}

Vec2 UiRect::AnchorPoint(const Rect& parent) const {
  // With anchors 0 and 1, pivot 0.5 and a parent from 0 to 200, this is 100.
  return parent.Min() + glm::mix(anchor_min_, anchor_max_, pivot_) * parent.Size();
}

Rect UiRect::AroundPivot(const Rect& parent) const {
  // The origin is the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
  const Vec2 size = placed_ ? placed_->Size() : AnchorSpan(parent) + size_delta_;
  return Rect::FromCorners(-pivot_ * size, (1.0f - pivot_) * size);
}

Rect UiRect::LocalRect() const {
  const Canvas* canvas = FindHolder().Own;
  return canvas && canvas->FillsScreen() ? canvas->ScreenArea() : AroundPivot(ParentRect().value_or(Rect()));
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
  std::array<Vec3, 4> corners;
  std::ranges::transform(CornersOf(LocalRect()), corners.begin(),
                         [this](Vec2 corner) { return Object().ToWorld(Vec3(corner, 0)); });
  return corners;
}

Vec2 UiRect::AnchoredPosition() const {
  // The stored position is out of date once a layout has placed the rectangle or other code has
  // moved the object.
  if (!placed_ && !WasObjectMoved()) return position_;
  return Vec2(Object().LocalPosition()) - AnchorPoint(ParentRect().value_or(Rect()));
}

void UiRect::MoveObject(const Rect& parent) {
  const Vec3 current = Object().LocalPosition();
  // If the anchor point is 100 and someone moved the object to 130, the anchored position becomes
  // 30, and the next line arrives at 130 again.
  if (WasObjectMoved()) position_ = Vec2(current) - AnchorPoint(parent);
  written_position_ = placed_ ? placed_->Min() + pivot_ * placed_->Size() : AnchorPoint(parent) + position_;
  if (written_position_ != Vec2(current)) Object().SetLocalPosition(Vec3(written_position_, current.z));
}

void UiRect::Reposition() {
  if (const std::optional<Rect> parent = ParentRect()) MoveObject(*parent);
}

void UiRect::Change(Vec2& value, Vec2 to) {
  // A move of the object is taken in first, under the values that held when it was made.
  Reposition();
  value = to;
  Reposition();
}

// The first change ends with the object where this component put it, so the second doesn't take
// that for an outside move.
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  Change(anchor_min_, min);
  Change(anchor_max_, max);
}

void UiRect::SetSize(int axis, float size) {
  // To be 150 wide where the anchors span 200, the delta becomes -50. The pivot stays where it is,
  // so the object needn't move.
  size_delta_[axis] = size - AnchorSpan(ParentRect().value_or(Rect()))[axis];
}

void UiRect::FillParent() {
  SetAnchors(Vec2(0), Vec2(1));
  SetSizeDelta(Vec2(0));
  SetAnchoredPosition(Vec2(0));
}

float UiRect::ContentSize(int axis, float width) const {
  float size = 0;
  for (UiElement* element : elements_) {
    // The elements share one rectangle, so the largest decides rather than the sum.
    if (element && element->IsEnabled()) size = std::max(size, element->ContentSize(axis, width));
  }
  return size;
}

float UiRect::PreferredSize(int axis, float width) const {
  if (Preferred[axis] >= 0) return Preferred[axis];
  return Fits(axis) || Stretches(axis) ? ContentSize(axis, width) : size_delta_[axis];
}

void UiRect::FitContent(const Rect& parent) {
  const Vec2 span = AnchorSpan(parent);
  if (Fits(0)) size_delta_.x = PreferredSize(0, 0) - span.x;
  // Height comes second because it may depend on the width just found, as with wrapped text.
  if (Fits(1)) size_delta_.y = PreferredSize(1, span.x + size_delta_.x) - span.y;
}

void UiRect::LayOutNow() {
  const Canvas* canvas = FindHolder().Own;
  canvas && canvas->FillsScreen() ? LayOutContent(canvas->ScreenArea()) : LayOut(ParentRect());
}

void UiRect::LayOut(const std::optional<Rect>& parent) {
  const Rect area = parent.value_or(Rect());
  // Fitting comes first, since the area below is computed from the size. Without a parent
  // rectangle the object isn't moved, but its content is still laid out.
  if (!placed_) FitContent(area);
  if (parent) MoveObject(area);
  LayOutContent(AroundPivot(area));
}

void UiRect::LayOutContent(const Rect& area) {
  laid_out_ = area;
  for (UiElement* element : elements_) {
    // Elements go before the children, so that areas they hand out through `Place` count in this
    // same pass.
    if (element && element->IsEnabled()) element->Arrange(area);
  }
  LayOutChildren(Object(), area);
}

void UiRect::LayOutChildren(const SceneObject& object, const Rect& area) {
  for (const SceneObject* child : object.Children()) {
    if (!child->IsSwitchedOn()) continue;
    UiRect* rect = child->Get<UiRect>();
    // An object without a rectangle is looked through: its children get the area that it was
    // given.
    rect ? rect->LayOut(area) : LayOutChildren(*child, area);
  }
}

}  // namespace tandemere::engine
