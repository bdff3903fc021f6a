/*
 * Holds what renderers have in common, and the sprite and line renderers that build their geometry
 * anew when submitted. Enabling and disabling keep RenderSystem's list in step, and that list is
 * what gets drawn. For a batch renderer, Prepare gives world bounds widened by the materials'
 * margin, and Submit has BuildBatches fill the draw list and then adds the new batches with the
 * property block. Sprites describe themselves in local space, lines directly in world space.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderAssets.h"
#include "platform/engine/render/RenderSystem.h"

namespace tandemere::engine {

void Renderer::Describe(Fields<Renderer>& fields) {
  fields.Custom("material", [](Renderer& renderer, const core::Node& node, const FieldContext& context) {
    // Short for a list of one: whatever "materials" held before is cut or grown to a single entry.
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

// The list reaches only as far as the highest index ever set, so a shared empty block stands for
// the rest. The reference may dangle once SetPropertyBlock grows the list.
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
  // Fills the gap with empty blocks: setting index 2 on an empty list adds blocks 0 and 1 first,
  // so the new one lands at 2.
  material_blocks_.resize(material);
  material_blocks_.push_back(std::move(copy));
}

void Renderer::OnEnable() {
  // Counts as visible until the next drawing of the screen finds out.
  visible_ = true;
  GetEngine().Get<RenderSystem>().renderers_.push_back(this);
}

void Renderer::OnDisable() {
  visible_ = false;
  std::erase(GetEngine().Get<RenderSystem>().renderers_, this);
}

// The material's own block comes first, then the one shared by all materials; null stands for an
// empty one. The pointers lead into this renderer and hold only until its blocks change.
std::array<const PropertyBlock*, 2> Renderer::BlocksFor(size_t material) const {
  const bool has_own = material < material_blocks_.size() && !material_blocks_[material].IsEmpty();
  return {has_own ? &material_blocks_[material] : nullptr, block_.IsEmpty() ? nullptr : &block_};
}

Bounds Renderer::WithMargin(Bounds bounds) const {
  float margin = 0;
  for (const std::shared_ptr<Material>& material : materials_)
    margin = std::max(margin, material ? material->BoundsMargin : 0);
  // The length of the scale is at least its largest axis, so the margin is never too small: 0.5 at
  // scale (1, 1, 1) adds about 0.87 each way.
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
  // Must come first, as the next call takes up the batches that were just added.
  BuildBatches(view, draws.Batches());
  draws.AddNewBatches(&GetPropertyBlock(), place);
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
  fields.Inherit<Renderer>();
  fields.Authored("sprite", &SpriteRenderer::Sprite);
  fields.Authored("color", &SpriteRenderer::Color);
  fields.Authored("billboard", &SpriteRenderer::Billboard);
}

void SpriteRenderer::BuildBatches(const View& view, BatchList& batches) {
  if (!Sprite) return;
  const SceneObject& object = Object();
  // A billboard keeps its position and scale but takes the view's rotation in place of its own.
  const Mat4 transform =
      Billboard ? ComposeMatrix(object.Position(), view.Rotation, object.WorldScale()) : object.LocalToWorld();
  batches.AddQuads({.Material = GetMaterial().get(), .Texture = Sprite->Texture.get(), .Transform = transform},
                   QuadOf(Area(), Sprite->Region, Color.ToBytes()));
}

std::optional<Bounds> SpriteRenderer::LocalBounds() const {
  if (!Sprite) return std::nullopt;
  const Rect area = Area();
  const Bounds flat{Vec3(area.Center(), 0), Vec3(area.Size() / 2.f, 0)};
  // A billboard can turn any way about its pivot, so its box reaches as far as the farthest corner
  // on every axis: a centred 3 by 4 sprite gets 2.5.
  return Billboard ? Bounds{kZero, Vec3(glm::length(glm::abs(flat.Center) + flat.Extents))} : flat;
}

// Needs a sprite, which the callers check. 200 by 100 pixels at 100 per unit with pivot (0.5, 0)
// span (-1, 0) to (1, 1).
Rect SpriteRenderer::Area() const {
  const Vec2 size = Sprite->PixelSize() / Sprite->PixelsPerUnit;
  return Rect::FromCorners(-Sprite->Pivot * size, (1.f - Sprite->Pivot) * size);
}

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
  fields.Inherit<Renderer>();
  fields.Authored("positions", &LineRenderer::Positions);
  fields.Authored("inWorldSpace", &LineRenderer::InWorldSpace);
  fields.Authored("width", &LineRenderer::Width);
  fields.Authored("color", &LineRenderer::Color);
}

std::optional<Bounds> LineRenderer::WorldBounds() const {
  if (Positions.empty()) return std::nullopt;
  Bounds bounds = Bounds::Around(Positions);
  if (!InWorldSpace) bounds = bounds.Transformed(Object().LocalToWorld());
  // Added after the transform, because the width is in world units and doesn't scale with the
  // object.
  bounds.Extents += Width / 2;
  return bounds;
}

void LineRenderer::BuildBatches(const View& view, BatchList& batches) {
  const std::vector<Vec3> points = WorldPoints();
  if (points.size() < 2) return;
  const size_t last = points.size() - 1;
  const Color32 color = Color.ToBytes();

  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i <= last; ++i) {
    // Sums the directions to the next point and from the previous one, so that both segments share
    // an edge at a bend. At either end one of the two is zero and the other decides.
    const Vec3 along = Normalized(points[std::min<size_t>(i + 1, last)] - points[i]) +
                       Normalized(points[i] - points[i > 0 ? i - 1 : 0]);
    // In perspective the line of sight differs from point to point; the cross product with it
    // turns the ribbon towards the viewer.
    const Vec3 sight = view.IsOrthographic() ? view.Forward() : points[i] - view.Position;
    const Vec3 side = Normalized(glm::cross(sight, along)) * (Width / 2);
    const float u = static_cast<float>(i) / static_cast<float>(last);
    vertices.push_back({points[i] - side, {u, 0}, color});
    vertices.push_back({points[i] + side, {u, 1}, color});
    // Point i owns vertices 2i and 2i + 1. The first segment gives triangles 0, 1, 3 and 0, 3, 2.
    if (i < last) indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
  }
  batches.Add({.Material = GetMaterial().get()}, vertices, indices);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> points;
  for (const Vec3& position : Positions) {
    const Vec3 point = InWorldSpace ? position : Object().ToWorld(position);
    // A point that repeats the last one kept has no direction to it, so it is dropped. The test is
    // made in world space, where a scale of zero can bring different positions together.
    if (points.empty() || Normalized(point - points.back()) != kZero) points.push_back(point);
  }
  return points;
}

}  // namespace tandemere::engine
