#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/render/Batch.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class DrawList;
class SkinPoses;
struct DrawPlace;

using MaterialList = std::vector<std::shared_ptr<Material>>;

/// Base of everything that cameras draw. It shows while it is enabled, to the cameras that take in its object's layer.
/// A subclass that overrides OnEnable or OnDisable must call this class's.
class Renderer : public Component {
 public:
  static void Describe(Fields<Renderer>& fields);

  /// Shared with every other renderer that uses them.
  const MaterialList& Materials() const { return materials_; }
  void SetMaterials(MaterialList materials) { materials_ = std::move(materials); }
  /// The first material, or null.
  std::shared_ptr<Material> GetMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  /// Leaves the renderer with this material alone.
  void SetMaterial(std::shared_ptr<Material> material) { materials_ = {std::move(material)}; }

  /// Values that this renderer lays over those of all its materials. Setting copies the block.
  const PropertyBlock& GetPropertyBlock() const { return block_; }
  void SetPropertyBlock(const PropertyBlock& block) { block_ = block; }
  /// The same for one material; these values win over the renderer's.
  const PropertyBlock& GetPropertyBlock(size_t material) const;
  void SetPropertyBlock(const PropertyBlock& block, size_t material);

  /// Whether it, or its shadow, was in view when the screen was last drawn. True from being enabled until then, and so
  /// always when nothing is drawn.
  bool IsVisible() const { return visible_; }
  /// The box in the world around what it draws as it stands now; none when it draws nothing or can't tell.
  virtual std::optional<Bounds> WorldBounds() const = 0;

  bool CastsShadows = false;
  bool ReceivesShadows = false;
  /// Added to the order of its materials.
  int SortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// The blocks that apply to a material, the stronger first. Those that are empty are null.
  std::array<const PropertyBlock*, 2> BlocksFor(size_t material) const;
  /// Grows a box in the world by as much as the materials' shaders may move vertices.
  Bounds WithMargin(Bounds bounds) const;

 private:
  friend class RenderSystem;
  friend class ViewPlan;

  /// Readies it for one view, and returns the box to cull it by; with none it isn't culled.
  virtual std::optional<Bounds> Prepare(SkinPoses& poses) = 0;
  virtual void Submit(const View& view, DrawList& draws, const DrawPlace& place) = 0;
  virtual void SubmitShadow(DrawList& /*draws*/) {}

  MaterialList materials_;
  PropertyBlock block_;
  std::vector<PropertyBlock> material_blocks_;
  bool visible_ = false;
};

/// Base of the renderers that make their triangles anew for each view: sprites, lines, particles, text and canvases.
class BatchRenderer : public Renderer {
 public:
  std::optional<Bounds> WorldBounds() const override;

 protected:
  /// Adds what `view` is to show. The renderer's property block applies to every batch.
  virtual void BuildBatches(const View& view, BatchList& batches) = 0;
  /// A box in the object's space that holds all the triangles. Without one the renderer is never culled, and is sorted
  /// by its object's position.
  virtual std::optional<Bounds> LocalBounds() const { return std::nullopt; }

 private:
  std::optional<Bounds> Prepare(SkinPoses& poses) final;
  void Submit(const View& view, DrawList& draws, const DrawPlace& place) final;
};

/// Draws a sprite in its object's x-y plane, to be read looking along z. It needs no material.
class SpriteRenderer final : public BatchRenderer {
 public:
  static void Describe(Fields<SpriteRenderer>& fields);

  std::shared_ptr<engine::Sprite> Sprite;
  engine::Color Color = kWhite;
  /// Turns the sprite to face each camera, whatever its object's rotation.
  bool Billboard = false;

 private:
  void BuildBatches(const View& view, BatchList& batches) override;
  std::optional<Bounds> LocalBounds() const override;
  /// In the object's units.
  Rect Area() const;
};

/// Draws a ribbon through points, turned to face the camera. It needs no material; a texture runs once along it.
class LineRenderer final : public BatchRenderer {
 public:
  static void Describe(Fields<LineRenderer>& fields);

  std::optional<Bounds> WorldBounds() const override;

  std::vector<Vec3> Positions;
  /// Otherwise the positions are in the object's space.
  bool InWorldSpace = true;
  /// In world units.
  float Width = 0.02f;
  engine::Color Color = kWhite;

 private:
  void BuildBatches(const View& view, BatchList& batches) override;
  /// Without repeats, which have no direction between them.
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace tandemere::engine
