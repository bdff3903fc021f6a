#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/render/Batch.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"

namespace tandemere::engine {

class SceneObject;
struct DrawMemo;

/// One draw call. What it points to must live until it has been drawn.
struct Draw {
  static constexpr uint32_t kNoSkin = ~0u;
  static constexpr uint32_t kNoParts = ~0u;

  /// Null for triangles of the list's batches.
  const engine::Mesh* Mesh = nullptr;
  uint32_t FirstIndex = 0;
  uint32_t IndexCount = 0;
  const engine::Material* Material = nullptr;
  /// Searched in order, before the material. Either may be null.
  std::array<const PropertyBlock*, 2> Blocks{};
  /// Takes the place of "_MainTex".
  const Texture* MainTexture = nullptr;
  Mat4 Transform{1};
  /// Where the bones' matrices begin among the skin rows.
  uint32_t SkinRow = kNoSkin;
  std::optional<Rect> Clip;
  bool ReceivesShadows = false;
  /// Where the rows of a merged draw's parts begin; see Shader. Such a draw takes `uModel` from them too.
  uint32_t PartRow = kNoParts;
  /// Above 1, the mesh is drawn once for each part.
  uint32_t Instances = 1;
  /// Of a merged draw's indices, those of parts that it keeps but doesn't show now.
  uint32_t HiddenIndices = 0;
  /// The object that a mesh draws for, when there is one.
  const SceneObject* Source = nullptr;
  /// Where what the merger found of this draw is kept from view to view, by the renderer that made it; may be null.
  DrawMemo* Memo = nullptr;

  const Vec4* FindVector(PropertyId id) const;
  const Texture* FindTexture(PropertyId id) const;
};

/// Where a draw goes among the others of its pass.
struct DrawPlace {
  /// Added to the material's order.
  int Order = 0;
  /// The distance ahead of the camera.
  float Depth = 0;
  /// A box in the world around what it draws; none when it can't tell. Draws whose boxes don't meet on the screen may
  /// be drawn in another order.
  std::optional<Bounds> Extent;
};

/// The draw calls of one pass over the world or the screen. Its memory is reused from frame to frame.
class DrawList {
 public:
  DrawList();

  void Clear();
  void Add(const Draw& draw, const DrawPlace& place);

  /// Where dynamic triangles are put. They become draws at the next call of `AddNewBatches`.
  BatchList& Batches() { return batches_; }
  const BatchList& Batches() const { return batches_; }
  /// `block` may be null.
  void AddNewBatches(const PropertyBlock* block, const DrawPlace& place);
  /// For an overlay, in which the batches' own orders are all that counts.
  void AddNewBatchesInOrder();

  /// Puts the draws in order: by pass; opaque ones so that few programs are switched; the rest by order, then from far
  /// to near, then as they were added. Drops the draws that were joined into others.
  void Sort();
  size_t Size() const { return order_.size(); }
  const Draw& operator[](size_t index) const { return draws_[order_[index].Draw]; }

 private:
  friend class DrawMerger;
  static constexpr uint64_t kJoined = ~uint64_t{0};

  struct Entry {
    uint64_t Key;
    uint32_t Draw;

    auto operator<=>(const Entry&) const = default;
  };

  void Add(const Draw& draw, uint64_t key, const std::optional<Bounds>& extent = std::nullopt);
  uint32_t OpaqueRank(const Draw& draw);
  std::span<const BatchList::Batch> TakeNewBatches();
  Draw DrawOf(const BatchList::Batch& batch, const PropertyBlock* block) const;

  std::vector<Draw> draws_;
  /// By draw.
  std::vector<std::optional<Bounds>> extents_;
  std::vector<Entry> order_;
  /// In the order first seen, which unlike their addresses is the same in every run.
  std::vector<const Material*> opaque_materials_;
  BatchList batches_;
  size_t batches_taken_ = 0;
  Material plain_;
};

}  // namespace tandemere::engine
