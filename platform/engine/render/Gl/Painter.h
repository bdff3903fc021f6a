#pragma once

#include <memory>
#include <optional>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Gl/Device.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/ViewPlan.h"

namespace tandemere::engine::gl {

/// Turns planned views into GL calls. Every call needs the device's context to be current.
class Painter {
 public:
  Painter();

  /// Starts a black picture.
  void Begin(int width, int height, const QualitySettings& quality);
  /// `seconds` drives the shaders that move.
  void Paint(const ViewPlan& plan, float seconds);
  /// Draws a list whose positions are pixels, over all that is there.
  void PaintOverlay(const DrawList& draws, float seconds);

  /// The picture that was last begun.
  const ColorTarget& Picture();
  const RenderStatistics& Statistics() const { return statistics_; }

 private:
  struct ViewData;
  enum class Phase : uint8_t { Shadow, World, GhostDepth, Overlay };

  void ClearIfBlank();
  void PaintShadows(const ViewPlan& plan, ViewData data);
  void PaintWorld(const DrawList& draws);
  void PaintRange(const DrawList& draws, size_t first, size_t end, Phase phase);
  void Issue(const Draw& draw, Phase phase);
  Variant VariantFor(const Draw& draw, Phase phase) const;
  void Feed(Program& program, const Draw& draw);

  void Send(const ViewData& data);
  void Send(const BatchList& batches);
  void SendRows(Object& buffer, std::span<const Vec4> rows, GLsizeiptr padding);

  Device device_;
  Object view_data_;
  Object skin_data_;
  Object part_data_;
  Geometry batches_;
  Texture white_;
  std::optional<ColorTarget> target_;
  std::optional<ShadowTarget> shadow_map_;
  int width_ = 0;
  int height_ = 0;
  QualitySettings quality_;
  /// Set until something is painted. Clearing waits for that, as a camera usually covers the picture anyway.
  bool blank_ = false;
  bool view_has_shadows_ = false;
  RenderStatistics statistics_;
};

}  // namespace tandemere::engine::gl
