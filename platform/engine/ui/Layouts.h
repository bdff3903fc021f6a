#pragma once

#include <memory_resource>
#include <span>

#include "platform/engine/ui/Painting.h"
#include "platform/engine/ui/UiElement.h"

namespace tandemere::engine {

/// Base of the components that place their object's active children, in order.
class UiLayout : public UiElement {
 public:
  static void Describe(Fields<UiLayout>& fields);

  Insets Padding;
  /// Where the children go when there is room to spare, from (0, 0) at the bottom left to (1, 1).
  Vec2 Alignment{0.5f};

 protected:
  /// Layouts run for many rectangles in every frame, so a caller may keep the list on its stack.
  std::pmr::vector<UiRect*> Children(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) const;

 private:
  void OnDisable() override;
};

/// Children in one line. Each keeps its own size; along a side that has none it takes its content's size in the line's
/// direction, and all the room across it.
class UiStack : public UiLayout {
 public:
  static void Describe(Fields<UiStack>& fields);

  float Spacing = 0;

  float ContentSize(int axis, float width) override;
  void Arrange(const Rect& area) override;

 protected:
  explicit UiStack(int axis) : axis_(axis) {}

 private:
  /// Sets `sizes` to the children's sizes in a padded area. Where `room` is absent, flexible children take what they
  /// prefer.
  void Measure(std::span<UiRect* const> children, std::array<std::optional<float>, 2> room,
               std::span<Vec2> sizes) const;
  void ShareRoom(std::span<UiRect* const> children, float room, std::span<Vec2> sizes) const;
  Vec2 Extent(std::span<const Vec2> sizes) const;

  int axis_;
};

/// From left to right.
class UiRow final : public UiStack {
 public:
  UiRow() : UiStack(0) {}
};

/// From the top down.
class UiColumn final : public UiStack {
 public:
  UiColumn() : UiStack(1) {}
};

/// Equal cells, in rows from the top left.
class UiGrid final : public UiLayout {
 public:
  static void Describe(Fields<UiGrid>& fields);
  UiGrid() { Alignment = {0.5f, 1}; }

  Vec2 CellSize{160};
  Vec2 Spacing{0};
  /// When 0, as many as fit.
  int Columns = 0;

  float ContentSize(int axis, float width) override;
  void Arrange(const Rect& area) override;

 private:
  int ColumnsIn(float width) const;
  Vec2 Extent(int count, int columns) const;
};

/// Keeps its object's rectangle, whose parent covers the screen, inside the screen's safe area.
class UiSafeArea final : public UiElement {
 private:
  void OnEnable() override { OnLate(); }
  void OnLate() override;
};

}  // namespace tandemere::engine
