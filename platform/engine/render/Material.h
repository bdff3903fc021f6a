#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/Enum.h"
#include "platform/engine/render/PropertyBlock.h"
#include "platform/engine/render/Shader.h"

namespace tandemere::engine {

/// When a camera draws a material, in this order.
enum class RenderPass : uint8_t {
  /// Writes depth and casts shadows. The sky follows it.
  Opaque,
  /// See-through surfaces that everything else stands on: water, and marks on the ground.
  Ground,
  /// See-through, but showing only its nearest surface, so that a figure of many parts reads as one shape.
  Ghost,
  /// From far to near.
  Transparent,
  /// From far to near, over all the rest.
  Overlay,
};
TD_ENUM_NAMES(RenderPass, Opaque, Ground, Ghost, Transparent, Overlay)

/// How a fragment joins what is already there. The opaque pass doesn't blend.
enum class BlendMode : uint8_t { Alpha, Premultiplied, Additive };
TD_ENUM_NAMES(BlendMode, Alpha, Premultiplied, Additive)

/// Where a fragment shows: in front of what is drawn, only behind it (a silhouette), or everywhere.
enum class DepthTest : uint8_t { Visible, Hidden, Always };
TD_ENUM_NAMES(DepthTest, Visible, Hidden, Always)

/// The fixed-function settings of a material.
struct RenderState {
  RenderPass Pass = RenderPass::Opaque;
  BlendMode Blend = BlendMode::Alpha;
  DepthTest Depth = DepthTest::Visible;
  bool DoubleSided = false;
  /// Within a see-through pass, lower orders are drawn first whatever their distance.
  int Order = 0;

  bool operator==(const RenderState&) const = default;
};

/// A shader with values for its properties, which start at the shader's defaults. Renderers share materials, so a
/// change shows on all of them; to change one renderer, give it a property block.
class Material : public PropertyBlock {
 public:
  explicit Material(std::shared_ptr<Shader> shader, RenderState state = {})
      : PropertyBlock(shader->Defaults()), State(state), shader_(std::move(shader)) {}

  const Shader& GetShader() const { return *shader_; }

  RenderState State;
  /// How far, in the object's units, the shader may move vertices out of the mesh's bounds. Culling allows for it.
  float BoundsMargin = 0;

 private:
  std::shared_ptr<Shader> shader_;
};

}  // namespace tandemere::engine
