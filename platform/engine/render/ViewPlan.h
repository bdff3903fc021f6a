#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/DrawMerger.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/SkinPoses.h"

namespace tandemere::engine {

class Renderer;

/// All that one view draws, culled, posed, merged into few calls and put in order. It needs no graphics device, and
/// reuses its memory.
class ViewPlan {
 public:
  ViewPlan();

  /// The plan holds until a renderer or what it uses changes. `shadow_texels` of 0 plans no shadows.
  void Build(const View& view, const Lighting& lighting, std::span<Renderer* const> renderers, int shadow_texels);

  const View& GetView() const { return view_; }
  const Lighting& GetLighting() const { return lighting_; }
  Color HazeColor() const;
  const DrawList& Draws() const { return draws_; }
  const std::optional<ShadowVolume>& Shadow() const { return shadow_; }
  const DrawList& Casters() const { return casters_; }
  std::span<const Vec4> SkinRows() const { return poses_.Rows(); }
  /// The rows of the parts of merged draws, of both lists.
  std::span<const Vec4> PartRows() const { return merger_.PartRows(); }
  /// The renderers that show, or whose shadow may. One can be listed twice.
  std::span<Renderer* const> Seen() const { return seen_; }

 private:
  struct Caster {
    Renderer* Source;
    Bounds WorldBounds;
  };

  /// Returns the box around the visible surfaces that take shadows.
  std::optional<Bounds> AddRenderers(std::span<Renderer* const> renderers);
  void AddCasters();
  void AddSky();
  const Material& Sky() const;

  View view_;
  Lighting lighting_;
  Material default_sky_;
  SkinPoses poses_;
  DrawMerger merger_;
  DrawList draws_;
  DrawList casters_;
  std::optional<ShadowVolume> shadow_;
  std::vector<Caster> candidates_;
  std::vector<Renderer*> seen_;
};

}  // namespace tandemere::engine
