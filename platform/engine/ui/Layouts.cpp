/*
 * Sizes and places the children of stacks and grids, and fits a rectangle to the screen's safe
 * area. A layout is asked for its content size, then given an area in which it places its
 * children. Both answers come from the same measuring code, so that the size asked for matches the
 * one used. Nothing is kept between calls; the lists of children and sizes live in scratch memory
 * on the stack.
 */
#include "platform/engine/ui/Layouts.h"

#include "platform/core/Numeric.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::engine {
namespace {

/// Room on the stack for the lists of a layout of a few dozen children; a longer one takes the heap's.
struct LayoutMemory {
  // Must stay above Memory, which is built from its address. The resource doesn't reuse what a
  // growing vector leaves behind: with doubling, 32 children take 63 pointers of 8 bytes and 32
  // sizes of 8, or 760 bytes.
  std::array<std::byte, 1536> Room;
  std::pmr::monotonic_buffer_resource Memory{Room.data(), Room.size()};
};

}  // namespace

void UiLayout::Describe(Fields<UiLayout>& fields) {
  fields.Authored("padding", &UiLayout::Padding);
  fields.Custom("align", [](UiLayout& layout, const core::Node& node, const FieldContext& context) {
    layout.Alignment = ReadAlignment(node, context);
  });
}

// Keeps the order of the scene, which is the order of placement. Children that are switched off or
// have no rectangle take up no room and no spacing.
std::pmr::vector<UiRect*> UiLayout::Children(std::pmr::memory_resource* memory) const {
  std::pmr::vector<UiRect*> children(memory);
  for (const SceneObject* child : Object().Children()) {
    UiRect* rect = child->IsSwitchedOn() ? child->Get<UiRect>() : nullptr;
    if (rect && !rect->IgnoreLayout) children.push_back(rect);
  }
  return children;
}

void UiLayout::OnDisable() {
  // A layout that is still enabled has stopped for another reason, such as its object being
  // hidden, and its children keep their places for its return.
  if (IsEnabled()) return;
  for (UiRect* child : Children()) child->Place(std::nullopt);
}

void UiStack::Describe(Fields<UiStack>& fields) {
  fields.Inherit<UiLayout>();
  fields.Authored("spacing", &UiStack::Spacing);
}

Vec2 UiStack::Extent(std::span<const Vec2> sizes) const {
  Vec2 extent(0);
  for (const Vec2& size : sizes) {
    // Finds the first child by its address, so the loop has to go by reference. Sizes of 10, 20
    // and 30 with a spacing of 5 make 70.
    extent[axis_] += size[axis_] + (&size == &sizes.front() ? 0 : Spacing);
    extent[1 - axis_] = std::max(extent[1 - axis_], size[1 - axis_]);
  }
  return extent;
}

void UiStack::ShareRoom(std::span<UiRect* const> children, float room, std::span<Vec2> sizes) const {
  float shares = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->Flex <= 0) continue;
    shares += children[i]->Flex;
    // Emptied first, so that the extent below holds just the fixed children and the spacing.
    sizes[i][axis_] = 0;
  }
  // With room for 100, a spacing of 10, one fixed child of 20 and flexes of 1 and 3, 60 is spare
  // and they get 15 and 45. When the fixed children overflow, flexible ones get 0.
  const float spare = std::max(room - Extent(sizes)[axis_], 0.0f);
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->Flex > 0) sizes[i][axis_] = spare * children[i]->Flex / shares;
  }
}

void UiStack::Measure(std::span<UiRect* const> children, std::array<std::optional<float>, 2> room,
                      std::span<Vec2> sizes) const {
  std::ranges::fill(sizes, Vec2(0));
  // Widths come first, since a text's height depends on where it wraps.
  for (int axis : {0, 1}) {
    for (size_t i = 0; i < children.size(); ++i) {
      const UiRect& child = *children[i];
      // Only across the stack, and only if the child has no preferred size of its own.
      const bool fills = axis != axis_ && room[axis] && child.Stretches(axis) && child.Preferred[axis] < 0;
      sizes[i][axis] = fills ? *room[axis] : child.PreferredSize(axis, sizes[i].x);
    }
    // Has to happen within the loop: in a horizontal stack, the shared widths must be final before
    // heights are measured from them.
    if (axis == axis_ && room[axis]) ShareRoom(children, *room[axis], sizes);
  }
}

// Leaves the room along a vertical stack open, so flexible children count with their preferred
// height. For the height, the padding comes off the width first: 300 with 20 of padding wraps
// texts at 280.
float UiStack::ContentSize(int axis, float width) {
  const std::optional<float> inner_width = axis == 0 ? std::nullopt : std::optional(width - Padding.Total().x);
  LayoutMemory memory;
  const std::pmr::vector<UiRect*> children = Children(&memory.Memory);
  std::pmr::vector<Vec2> sizes(children.size(), &memory.Memory);
  Measure(children, {inner_width, std::nullopt}, sizes);
  return (Extent(sizes) + Padding.Total())[axis];
}

void UiStack::Arrange(const Rect& area) {
  const Rect inner = Padding.Shrink(area);
  LayoutMemory memory;
  const std::pmr::vector<UiRect*> children = Children(&memory.Memory);
  std::pmr::vector<Vec2> sizes(children.size(), &memory.Memory);
  Measure(children, {inner.Width, inner.Height}, sizes);
  const auto aligned = [&](Vec2 size) { return inner.Min() + (inner.Size() - size) * Alignment; };

  const Vec2 extent = Extent(sizes);
  float used = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 corner = aligned(sizes[i]);
    // Along the stack all children are aligned as one block, across it each on its own. As y
    // points up, a vertical stack counts down from the top: heights of 30 and 50 with a spacing of
    // 10 start at 60 and 0.
    corner[axis_] = aligned(extent)[axis_] + (axis_ == 0 ? used : extent.y - used - sizes[i].y);
    children[i]->Place(Rect::FromCorners(corner, corner + sizes[i]));
    used += sizes[i][axis_] + Spacing;
  }
}

void UiGrid::Describe(Fields<UiGrid>& fields) {
  fields.Inherit<UiLayout>();
  fields.Authored("cell", &UiGrid::CellSize);
  fields.Authored("spacing", &UiGrid::Spacing);
  fields.Authored("columns", &UiGrid::Columns);
}

int UiGrid::ColumnsIn(float width) const {
  // Cells that were sized to fill a row exactly must not lose a column to rounding.
  constexpr float kSlack = 0.01f;
  // One spacing is added because n columns have n - 1 gaps. Cells of 90 with a spacing of 10 need
  // 290 for three columns, and (290 + 10) / 100 is just 3.
  const float room = width - Padding.Total().x + Spacing.x + kSlack;
  return Columns > 0 ? Columns : std::max(core::FloorToInt(room / (CellSize.x + Spacing.x)), 1);
}

Vec2 UiGrid::Extent(int count, int columns) const {
  // An empty grid would otherwise come out at minus one spacing wide.
  if (count == 0) return Vec2(0);
  // Rounds the rows up: 7 cells in 3 columns make 6 / 3 + 1 = 3 rows.
  const Vec2 cells(std::min(count, columns), (count - 1) / columns + 1);
  return cells * (CellSize + Spacing) - Spacing;
}

float UiGrid::ContentSize(int axis, float width) {
  LayoutMemory memory;
  const auto count = static_cast<int>(Children(&memory.Memory).size());
  // The width is asked for with unlimited room; the height needs the real width, which decides the
  // number of rows.
  return (Extent(count, ColumnsIn(axis == 0 ? kInfinity : width)) + Padding.Total())[axis];
}

void UiGrid::Arrange(const Rect& area) {
  const Rect inner = Padding.Shrink(area);
  LayoutMemory memory;
  const std::pmr::vector<UiRect*> children = Children(&memory.Memory);
  const auto count = static_cast<int>(children.size());
  // Takes the outer width, since ColumnsIn subtracts the padding itself.
  const int columns = ColumnsIn(area.Width);
  const Vec2 extent = Extent(count, columns);
  // The lower left corner of the top left cell, from which rows go down: with 3 columns, child 4
  // is in the second column of the second row.
  const Vec2 first = inner.Min() + (inner.Size() - extent) * Alignment + Vec2(0, extent.y - CellSize.y);
  for (int i = 0; i < count; ++i) {
    const Vec2 corner = first + Vec2(i % columns, -(i / columns)) * (CellSize + Spacing);
    children[i]->Place(Rect::FromCorners(corner, corner + CellSize));
  }
}

// Anchors are fractions of the parent, so the parent should fill the screen. On a screen 2000
// high, a safe area from 100 to 1900 gives 0.05 and 0.95. Running each frame, it follows changes
// of the screen.
void UiSafeArea::OnLate() {
  const Screen& screen = GetEngine().Get<Screen>();
  // Avoids dividing by zero while the screen has no size.
  const Vec2 size = glm::max(screen.Size(), 1.0f);
  GetRect().SetAnchors(screen.SafeArea().Min() / size, screen.SafeArea().Max() / size);
}

}  // namespace tandemere::engine
