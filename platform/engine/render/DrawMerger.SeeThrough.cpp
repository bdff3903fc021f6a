// The see-through draws: a draw joins an earlier run of its kind when nothing drawn between them overlaps it.

#include "platform/engine/render/DrawMerger.h"

#include <algorithm>

namespace tandemere::engine {
namespace {

/// So many runs of a kind are tried for each draw, the latest first.
constexpr int kRunsTried = 4;

bool Overlap(const Rect& a, const Rect& b) {
  return glm::all(glm::lessThan(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max())));
}

/// Where a box shows on the screen, in clip space; none when a corner of it lies behind the camera.
std::optional<Rect> ScreenAreaOf(const Bounds& box, const Mat4& to_clip) {
  // A corner's clip coordinates are the centre's plus or minus each axis's reach, so the matrix is applied once.
  const Vec4 centre = to_clip * Vec4(box.Center, 1);
  const std::array<Vec4, 3> reach = {to_clip[0] * box.Extents.x, to_clip[1] * box.Extents.y,
                                     to_clip[2] * box.Extents.z};
  const std::array<Vec4, 4> sides = {centre - reach[0] - reach[1], centre + reach[0] - reach[1],
                                     centre - reach[0] + reach[1], centre + reach[0] + reach[1]};
  Vec2 low(kInfinity), high(-kInfinity);
  for (const Vec4& side : sides) {
    for (const Vec4& clip : {side - reach[2], side + reach[2]}) {
      if (clip.w <= 1e-6f) return std::nullopt;
      const Vec2 point = Vec2(clip) / clip.w;
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
  }
  return low.x > high.x ? std::nullopt : std::optional(Rect::FromCorners(low, high));
}

}  // namespace

int& DrawMerger::LatestRun(size_t hash) { return latest_runs_[hash % latest_runs_.size()]; }

std::optional<Rect> DrawMerger::ScreenArea(const DrawList& draws, uint32_t index, const Mat4& world_to_clip) {
  const Draw& draw = draws.draws_[index];
  // The list's own triangles are few, and a box around them is much closer than the renderer's.
  if (!draw.Mesh && draw.Material->BoundsMargin == 0 && !draw.Material->GetShader().FacesCamera()) {
    // A batch's vertices were added one after another, so they lie between its least and greatest index.
    const std::span<const uint32_t> indices = draws.batches_.Indices().subspan(draw.FirstIndex, draw.IndexCount);
    if (indices.empty()) return std::nullopt;
    const auto [least, greatest] = std::ranges::minmax(indices);
    Vec3 low(kInfinity), high(-kInfinity);
    for (const BatchVertex& vertex : draws.batches_.Vertices().subspan(least, greatest - least + 1)) {
      low = glm::min(low, vertex.Position);
      high = glm::max(high, vertex.Position);
    }
    return ScreenAreaOf(Bounds::FromCorners(low, high), world_to_clip * draw.Transform);
  }
  const std::optional<Bounds>& extent = draws.extents_[index];
  return extent ? ScreenAreaOf(*extent, world_to_clip) : std::nullopt;
}

void DrawMerger::JoinNeighbours(DrawList& draws, const Mat4& world_to_clip) {
  draw_memos_.clear();
  // One of each for every draw, so that the draws that the passes add take the next.
  areas_.assign(draws.draws_.size(), std::nullopt);
  kinds_.assign(draws.draws_.size(), std::nullopt);
  kind_hashes_.assign(draws.draws_.size(), 0);
  for (const DrawList::Entry& entry : draws.order_) {
    const Draw& draw = draws.draws_[entry.Draw];
    const bool see_through = draw.Material && draw.Material->State.Pass != RenderPass::Opaque;
    if (!see_through) continue;
    areas_[entry.Draw] = ScreenArea(draws, entry.Draw, world_to_clip);
    kinds_[entry.Draw] = SignatureOf(draw, entry.Key, false, true);
    if (kinds_[entry.Draw]) kind_hashes_[entry.Draw] = SignatureHash()(*kinds_[entry.Draw]);
  }
  // A name over a label joins other names only if they go forward, after the last label, and the labels only if they
  // go back, before the first name; so it takes a pass each way.
  JoinSeeThrough(draws, true);
  JoinSeeThrough(draws, false);
}

void DrawMerger::JoinSeeThrough(DrawList& draws, bool forward) {
  std::vector<DrawList::Entry>& order = draws.order_;
  size_t runs = 0;
  passed_.clear();
  latest_runs_.fill(-1);
  const size_t count = order.size();
  for (size_t step = 0; step < count; ++step) {
    const size_t i = forward ? count - 1 - step : step;
    const Draw& draw = draws.draws_[order[i].Draw];
    if (!draw.Material || draw.Material->State.Pass == RenderPass::Opaque) continue;
    const std::optional<Rect>& area = areas_[order[i].Draw];
    const std::optional<Signature>& signature = kinds_[order[i].Draw];
    // A draw may move to where its run is drawn only if nothing that it then passes overlaps it. The latest runs of
    // its kind are the likeliest to take it.
    int joins = -1;
    const size_t hash = kind_hashes_[order[i].Draw];
    if (signature && area) {
      int tried = 0;
      for (int r = LatestRun(hash); r >= 0 && tried < kRunsTried && joins < 0; r = runs_[r].Earlier) {
        if (!(runs_[r].Kind == *signature)) continue;
        ++tried;
        const auto overlaps = [&](const Passed& other) {
          return other.Run != r && (!other.Area || Overlap(*other.Area, *area));
        };
        if (std::none_of(passed_.begin() + static_cast<ptrdiff_t>(runs_[r].Start), passed_.end(), overlaps)) joins = r;
      }
    }
    if (signature && joins < 0) {
      if (runs_.size() == runs) runs_.emplace_back();
      runs_[runs].Kind = *signature;
      int& latest = LatestRun(hash);
      runs_[runs].Earlier = latest;
      latest = static_cast<int>(runs);
      runs_[runs].Start = passed_.size();
      runs_[runs].Members.clear();
      joins = static_cast<int>(runs++);
    }
    if (joins >= 0) runs_[static_cast<size_t>(joins)].Members.push_back(static_cast<uint32_t>(i));
    passed_.push_back({joins, area});
  }

  for (size_t r = 0; r < runs; ++r) {
    Run& run = runs_[r];
    if (run.Members.size() < 2) continue;
    // In the order of drawing; the run is drawn where its first member was seen.
    if (forward) std::ranges::reverse(run.Members);
    const Draw& first_member = draws.draws_[order[run.Members.front()].Draw];
    const bool instanced = first_member.Mesh != nullptr;
    const size_t per_call = PartsPerCall(first_member, instanced);
    for (size_t first = 0; first + 1 < run.Members.size(); first += per_call) {
      const size_t members = std::min(per_call, run.Members.size() - first);
      if (members < 2) break;
      chunk_.clear();
      std::optional<Rect> covered;
      for (size_t i = first; i < first + members; ++i) {
        const uint32_t index = order[run.Members[i]].Draw;
        chunk_.push_back(index);
        covered = covered ? Rect::FromCorners(glm::min(covered->Min(), areas_[index]->Min()),
                                              glm::max(covered->Max(), areas_[index]->Max()))
                          : areas_[index];
      }
      const Draw joined = JoinChunk(draws, chunk_, instanced);
      const size_t place = forward ? first + members - 1 : first;
      for (size_t i = first; i < first + members; ++i) {
        if (i != place) order[run.Members[i]].Key = DrawList::kJoined;
      }
      order[run.Members[place]].Draw = static_cast<uint32_t>(draws.draws_.size());
      draws.draws_.push_back(joined);
      draws.extents_.emplace_back();
      areas_.push_back(covered);
      kinds_.emplace_back();
      kind_hashes_.emplace_back(0);
    }
  }
  std::erase_if(order, [](const DrawList::Entry& entry) { return entry.Key == DrawList::kJoined; });
}

}  // namespace tandemere::engine
