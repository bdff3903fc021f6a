#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderAssets.h"
#include "platform/engine/render/RenderSystem.h"

namespace tandemere::engine {

void Renderer::Describe(Fields<Renderer>& fields) {
  fields.Custom("material", [](Renderer& renderer, const core::Node& node, const FieldContext& context) {
    renderer.materials_.resize(1);
    ReadField(node, renderer.materials_.front(), context);
  });
  fields.Authored("materials", &Renderer::materials_);
  fields.Custom("properties", [](Renderer& renderer, const core::Node& node, const FieldContext& context) {
    ReadProperties(node, renderer.block_, context);
  });
  fields.Authored("castsShadows", &Renderer::CastsShadows);
  fields.Authored("receivesShadows", &Renderer::ReceivesShadows);
  fields.Authored("sortingOrder", &Renderer::SortingOrder);
}

const PropertyBlock& Renderer::GetPropertyBlock(size_t material) const {
  static const PropertyBlock kEmpty;
  return material < material_blocks_.size() ? material_blocks_[material] : kEmpty;
}

void Renderer::SetPropertyBlock(const PropertyBlock& block, size_t material) {
  if (material >= materials_.size()) throw core::OutOfRangeError("The renderer has no material of that index");
  if (material < material_blocks_.size()) {
    material_blocks_[material] = block;
    return;
  }
  // Copied first, as growing the list could move `block` itself.
  PropertyBlock copy = block;
  material_blocks_.resize(material);
  material_blocks_.push_back(std::move(copy));
}

void Renderer::OnEnable() {
  visible_ = true;
  GetEngine().Get<RenderSystem>().renderers_.push_back(this);
}

void Renderer::OnDisable() {
  visible_ = false;
  std::erase(GetEngine().Get<RenderSystem>().renderers_, this);
}

std::array<const PropertyBlock*, 2> Renderer::BlocksFor(size_t material) const {
  const bool has_own = material < material_blocks_.size() && !material_blocks_[material].IsEmpty();
  return {has_own ? &material_blocks_[material] : nullptr, block_.IsEmpty() ? nullptr : &block_};
}

Bounds Renderer::WithMargin(Bounds bounds) const {
  float margin = 0;
  for (const std::shared_ptr<Material>& material : materials_)
    margin = std::max(margin, material ? material->BoundsMargin : 0);
  if (margin > 0) bounds.Extents += margin * glm::length(Object().WorldScale());
  return bounds;
}

std::optional<Bounds> BatchRenderer::WorldBounds() const {
  const std::optional<Bounds> local = LocalBounds();
  return local ? std::optional(local->Transformed(Object().LocalToWorld())) : std::nullopt;
}

std::optional<Bounds> BatchRenderer::Prepare(SkinPoses&) {
  const std::optional<Bounds> bounds = WorldBounds();
  return bounds ? std::optional(WithMargin(*bounds)) : std::nullopt;
}

void BatchRenderer::Submit(const View& view, DrawList& draws, const DrawPlace& place) {
  BuildBatches(view, draws.Batches());
  draws.AddNewBatches(&GetPropertyBlock(), place);
}

}  // namespace tandemere::engine
