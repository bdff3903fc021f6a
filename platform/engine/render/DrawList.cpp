/*
 * Collects draw calls and puts them in drawing order. Each draw gets a 64-bit key as it is added,
 * and sorting moves only pairs of key and index, not the draws. Dynamic triangles gather in the
 * batch list and become draws when its new batches are taken, which must happen before the sort.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <bit>

namespace tandemere::engine {
namespace {

const PropertyId kMainTexture("_MainTex");

// The pass takes the top 8 bits, the order the next 24 and the rank the low 32. The bias lets
// negative orders compare as unsigned: -1 becomes 0x7FFFFF and 0 becomes 0x800000. Without the
// clamp, a huge order would spill into the pass.
uint64_t SortKey(RenderPass pass, int order, uint32_t rank) {
  constexpr int kOrderLimit = 1 << 23;
  const auto biased_order = static_cast<uint64_t>(std::clamp(order, -kOrderLimit, kOrderLimit - 1) + kOrderLimit);
  return static_cast<uint64_t>(pass) << 56 | biased_order << 32 | rank;
}

/// The bits of positive floats compare as the floats do.
uint32_t FarthestFirst(float depth) { return ~std::bit_cast<uint32_t>(depth > 0 ? depth : 0.f); }

}  // namespace

const Vec4* Draw::FindVector(PropertyId id) const {
  for (const PropertyBlock* block : Blocks) {
    if (const Vec4* value = block ? block->FindVector(id) : nullptr) return value;
  }
  return Material->FindVector(id);
}

const Texture* Draw::FindTexture(PropertyId id) const {
  if (MainTexture && id == kMainTexture) return MainTexture;
  for (const PropertyBlock* block : Blocks) {
    if (const Texture* texture = block ? block->FindTexture(id) : nullptr) return texture;
  }
  return Material->FindTexture(id);
}

DrawList::DrawList() : plain_(Shader::BuiltIn("Unlit"), {.Pass = RenderPass::Transparent, .DoubleSided = true}) {}

void DrawList::Clear() {
  draws_.clear();
  extents_.clear();
  order_.clear();
  opaque_materials_.clear();
  batches_.Clear();
  batches_taken_ = 0;
}

void DrawList::Add(const Draw& draw, const DrawPlace& place) {
  const RenderState& state = draw.Material->State;
  const uint32_t rank = state.Pass == RenderPass::Opaque ? OpaqueRank(draw) : FarthestFirst(place.Depth);
  Add(draw, SortKey(state.Pass, state.Order + place.Order, rank), place.Extent);
}

void DrawList::AddNewBatches(const PropertyBlock* block, const DrawPlace& place) {
  for (const BatchList::Batch& batch : TakeNewBatches()) Add(DrawOf(batch, block), place);
}

void DrawList::AddNewBatchesInOrder() {
  for (const BatchList::Batch& batch : TakeNewBatches()) {
    // With a rank of 0, batches of equal order fall back on their draw index, so they stay as they
    // were added.
    Add(DrawOf(batch, nullptr), SortKey(RenderPass::Overlay, batch.Style.Order, 0));
  }
}

void DrawList::Sort() {
  std::erase_if(order_, [](const Entry& entry) { return entry.Key == kJoined; });
  std::ranges::sort(order_);
}

// The index is read before the push, and both vectors grow together, so it finds the draw and its
// extent alike.
void DrawList::Add(const Draw& draw, uint64_t key, const std::optional<Bounds>& extent) {
  order_.push_back({key, static_cast<uint32_t>(draws_.size())});
  draws_.push_back(draw);
  extents_.push_back(extent);
}

uint32_t DrawList::OpaqueRank(const Draw& draw) {
  auto found = std::ranges::find(opaque_materials_, draw.Material);
  if (found == opaque_materials_.end()) found = opaque_materials_.insert(found, draw.Material);
  // Figures go before scenery, which then needn't be shaded behind them.
  const uint32_t bones = draw.SkinRow == Draw::kNoSkin ? 0 : draw.Mesh->BonesPerVertex();
  // Four bones give 0 in the top byte and none gives 4, so material 2 ranks as 0x00000002 on such
  // a figure and 0x04000002 on scenery.
  return (4 - bones) << 24 | static_cast<uint32_t>(found - opaque_materials_.begin());
}

std::span<const BatchList::Batch> DrawList::TakeNewBatches() {
  // Starts after the batches already taken, so that none is drawn twice.
  const auto fresh = batches_.Batches().subspan(batches_taken_);
  batches_taken_ += fresh.size();
  batches_.Separate();
  return fresh;
}

Draw DrawList::DrawOf(const BatchList::Batch& batch, const PropertyBlock* block) const {
  const BatchStyle& style = batch.Style;
  return {.FirstIndex = batch.FirstIndex,
          .IndexCount = batch.IndexCount,
          .Material = style.Material ? style.Material : &plain_,
          .Blocks = {style.Properties, block},
          .MainTexture = style.Texture,
          .Transform = style.Transform,
          .Clip = style.Clip};
}

}  // namespace tandemere::engine
