#include "platform/engine/render/DrawMerger.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "platform/engine/render/SkinPoses.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {
namespace {

/// Marks the owner of a group that is a figure's skeleton rather than a mesh.
constexpr uint64_t kFigure = uint64_t{1} << 63;
/// The owner of a group of meshes that belong to nothing in particular.
constexpr uint64_t kWorld = uint64_t{1} << 61;
/// The owner of a group of the list's own triangles.
constexpr uint64_t kBatches = uint64_t{1} << 62;
/// A merged draw's rows begin at a multiple of 256 bytes, the strictest alignment that a device may ask of a range.
constexpr size_t kRowAlignment = 256 / sizeof(Vec4);
/// A joined mesh tells its parts apart by a byte.
constexpr size_t kMostJoinedParts = 255;
/// A joined mesh that no view has used in so many is let go, and so is a piece of one that none has shown: about ten
/// seconds, so that a figure that walks out of view and back, or blinks, needn't be joined again.
constexpr uint64_t kUnusedViews = 600;
/// How often the kept meshes are looked over, in views.
constexpr uint64_t kSweepViews = 8;

/// So many runs of a kind are tried for each draw, the latest first.
constexpr int kRunsTried = 4;

bool Overlap(const Rect& a, const Rect& b) {
  return glm::all(glm::lessThan(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max())));
}

bool Mirrored(const Mat4& transform) { return glm::determinant(Mat3(transform)) < 0; }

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

/// Appends `count` values of `from` from `first` on, or as many of `otherwise` when it has none.
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from, size_t first, size_t count, const T& otherwise) {
  if (from.empty()) {
    to.insert(to.end(), count, otherwise);
  } else {
    to.insert(to.end(), from.begin() + static_cast<ptrdiff_t>(first),
              from.begin() + static_cast<ptrdiff_t>(first + count));
  }
}

}  // namespace

std::optional<uint32_t> DrawMerger::FigureOf(const SceneObject* object, const SkinPoses& poses,
                                             const SceneObject** bone) {
  // The parts that hang from one bone share their parents, so the answer for each object on the way is remembered.
  constexpr int64_t kNone = -1;
  const auto slot_of = [&](const SceneObject* node) -> Remembered& {
    return figures_[(reinterpret_cast<uintptr_t>(node) * 0x9e3779b97f4a7c15u) >> 56];
  };
  std::array<const SceneObject*, 16> path{};
  size_t steps = 0;
  int64_t found = kNone;
  const SceneObject* first_bone = nullptr;
  // A part's own object is seldom a bone: the search starts at its parent.
  for (const SceneObject* node = object->Parent(); node; node = node->Parent()) {
    const Remembered& remembered = slot_of(node);
    if (remembered.Object == node) {
      found = remembered.Figure;
      first_bone = remembered.Bone;
      break;
    }
    if (const std::optional<uint32_t> pose = poses.FindByFirstBone(node)) {
      found = *pose;
      first_bone = node;
      break;
    }
    if (steps < path.size()) path[steps++] = node;
  }
  for (size_t i = 0; i < steps; ++i) slot_of(path[i]) = {path[i], found, first_bone};
  if (bone) *bone = first_bone;
  return found == kNone ? std::nullopt : std::optional(static_cast<uint32_t>(found));
}

void DrawMerger::NoteSkeletons(const SkinPoses& poses) {
  // An open table of every first bone seen so far, which is let go, and counted as new, once it grows large.
  constexpr size_t kMostKnown = 4096;
  for (const SceneObject* bone : poses.FirstBones()) {
    if (!bone) continue;
    if (bone_table_.size() < 2 * (known_bones_.size() + 1)) {
      if (known_bones_.size() >= kMostKnown) known_bones_.clear();
      bone_table_.assign(std::max<size_t>(64, std::bit_ceil(4 * (known_bones_.size() + 1))), nullptr);
      for (const SceneObject* known : known_bones_) {
        size_t slot = (reinterpret_cast<uintptr_t>(known) * 0x9e3779b97f4a7c15u) >> 40 & (bone_table_.size() - 1);
        while (bone_table_[slot]) slot = (slot + 1) & (bone_table_.size() - 1);
        bone_table_[slot] = known;
      }
      ++skeletons_seen_;
    }
    size_t slot = (reinterpret_cast<uintptr_t>(bone) * 0x9e3779b97f4a7c15u) >> 40 & (bone_table_.size() - 1);
    while (bone_table_[slot] && bone_table_[slot] != bone) slot = (slot + 1) & (bone_table_.size() - 1);
    if (bone_table_[slot]) continue;
    bone_table_[slot] = bone;
    known_bones_.push_back(bone);
    ++skeletons_seen_;
  }
}

std::optional<DrawMerger::Signature> DrawMerger::KindOf(const Draw& draw, uint32_t index, uint64_t key,
                                                        const SkinPoses& poses, bool shadows) {
  // A draw that was made twice for one list is worked out each time.
  Memo* memo = draw.Memo && draw.Memo->Call != calls_ && draw.Mesh && draw.Source ? draw.Memo : nullptr;
  if (memo) memo->Call = calls_;
  draw_memos_[index] = memo;
  if (!memo) {
    std::optional<Signature> signature = SignatureOf(draw, key, shadows, false);
    if (signature && draw.SkinRow == Draw::kNoSkin && draw.Source) {
      if (const std::optional<uint32_t> figure = FigureOf(draw.Source, poses)) {
        signature->Owner = kFigure | *figure;
        signature->FirstIndex = signature->IndexCount = 0;
      }
    }
    return signature;
  }

  const std::array<uint64_t, 2> versions = {draw.Blocks[0] ? draw.Blocks[0]->Version() : 0,
                                            draw.Blocks[1] ? draw.Blocks[1]->Version() : 0};
  // The arrays are compared word by word, since comparing them whole calls the library's memcmp.
  const SceneObject* parent = draw.Source->Parent();
  const bool skinned = draw.SkinRow != Draw::kNoSkin;
  const bool mirrored = Mirrored(draw.Transform);
  const bool holds = memo->MeshSerial == draw.Mesh->Serial() && memo->FirstIndex == draw.FirstIndex &&
                     memo->IndexCount == draw.IndexCount && memo->MaterialVersion == draw.Material->Version() &&
                     memo->State == draw.Material->State && memo->Blocks[0] == draw.Blocks[0] &&
                     memo->Blocks[1] == draw.Blocks[1] && memo->BlockVersions[0] == versions[0] &&
                     memo->BlockVersions[1] == versions[1] && memo->Place == key >> 32 && memo->Parent == parent &&
                     memo->ReceivesShadows == draw.ReceivesShadows && memo->Skinned == skinned &&
                     memo->Mirrored == mirrored;
  bool find_figure = false;
  if (!holds) {
    memo->MeshSerial = draw.Mesh->Serial();
    memo->FirstIndex = draw.FirstIndex;
    memo->IndexCount = draw.IndexCount;
    memo->MaterialVersion = draw.Material->Version();
    memo->State = draw.Material->State;
    memo->Blocks = draw.Blocks;
    memo->BlockVersions = versions;
    memo->Place = key >> 32;
    memo->Parent = parent;
    memo->ReceivesShadows = draw.ReceivesShadows;
    memo->Skinned = skinned;
    memo->Mirrored = mirrored;
    memo->Kind = SignatureOf(draw, key, shadows, false);
    memo->KeptSerial = 0;
    if (memo->Kind) {
      memo->KindHash = KindHash(*memo->Kind);
      memo->Rows.resize(draw.Material->GetShader().Properties().size());
      PropertyRows(draw, memo->Rows.data());
    }
    find_figure = true;
  }
  if (!memo->Kind) return std::nullopt;
  Signature signature = *memo->Kind;
  if (skinned) {
    // Its pose's row, which the signature names, changes with what else is in view.
    signature.Owner = kFigure | draw.SkinRow;
    return signature;
  }
  std::optional<uint32_t> figure;
  if (!find_figure && memo->Bone) {
    figure = poses.FindByFirstBone(memo->Bone);
    find_figure = !figure;
  }
  // A part that hung from no figure may hang from one that has come into view since.
  find_figure |= !memo->Bone && memo->SkeletonsSeen != skeletons_seen_;
  if (find_figure) {
    figure = FigureOf(draw.Source, poses, &memo->Bone);
    memo->SkeletonsSeen = skeletons_seen_;
  }
  if (figure) {
    signature.Owner = kFigure | *figure;
    signature.FirstIndex = signature.IndexCount = 0;
  }
  return signature;
}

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

uint64_t DrawMerger::KindHash(const Signature& signature) {
  // Every field is a whole number of bytes, with no padding that could differ between equal signatures. A hash is taken
  // for every draw of a view, more than once, so the words are mixed inline rather than by a general hash.
  const uint64_t words[] = {uint64_t{signature.Shader} << 32 | signature.Place,
                            uint64_t{static_cast<uint8_t>(signature.State.Pass)} << 40 |
                                uint64_t{static_cast<uint8_t>(signature.State.Blend)} << 32 |
                                uint64_t{static_cast<uint8_t>(signature.State.Depth)} << 24 |
                                uint64_t{signature.State.DoubleSided} << 16 | uint64_t{signature.Mirrored} << 8 |
                                uint64_t{signature.ReceivesShadows},
                            static_cast<uint64_t>(signature.State.Order),
                            reinterpret_cast<uintptr_t>(signature.Textures[0]),
                            reinterpret_cast<uintptr_t>(signature.Textures[1]),
                            reinterpret_cast<uintptr_t>(signature.Textures[2]),
                            reinterpret_cast<uintptr_t>(signature.Textures[3])};
  uint64_t hash = 0;
  for (const uint64_t word : words) hash = std::rotl((hash ^ word) * 0x9e3779b97f4a7c15u, 29);
  return hash;
}

size_t DrawMerger::GroupHash(uint64_t kind_hash, const Signature& signature) {
  uint64_t hash = std::rotl((kind_hash ^ signature.Owner) * 0x9e3779b97f4a7c15u, 29);
  hash = std::rotl((hash ^ (uint64_t{signature.FirstIndex} << 32 | signature.IndexCount)) * 0x9e3779b97f4a7c15u, 29);
  // Mixed once more, so that the low bits, which find a slot, depend on every word.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53u;
  return static_cast<size_t>(hash ^ (hash >> 33));
}

size_t DrawMerger::SignatureHash::operator()(const Signature& signature) const {
  return GroupHash(KindHash(signature), signature);
}

void DrawMerger::Begin() {
  used_rows_ = 0;
  figures_.fill({});
  materials_.clear();
  material_rows_.clear();
  spare_meshes_.clear();
  // Kept while some view uses them, and for a while after, unless every mesh that they were made from has gone.
  if (++views_ % kSweepViews != 0) return;
  std::erase_if(meshes_, [&](const auto& entry) {
    const Kept& kept = entry.second;
    return kept.LastUsed + kUnusedViews < views_ ||
           std::ranges::all_of(kept.Sources, [](const auto& source) { return source.expired(); });
  });
}

void DrawMerger::JoinUnordered(DrawList& draws, const SkinPoses& poses, bool shadows) {
  // An open table of group numbers plus one, by the hash of their signatures.
  size_t slots = 64;
  while (slots < 2 * draws.draws_.size()) slots *= 2;
  table_.assign(slots, 0);
  size_t used = 0;
  const auto add = [&](const Signature& signature, uint32_t index, size_t hash) {
    size_t slot = hash & (slots - 1);
    while (table_[slot] != 0 && !(groups_[table_[slot] - 1].Kind == signature)) slot = (slot + 1) & (slots - 1);
    if (table_[slot] == 0) {
      if (groups_.size() == used) groups_.emplace_back();
      groups_[used].Kind = signature;
      groups_[used].Instanced = !(signature.Owner & (kFigure | kWorld));
      groups_[used++].Members.clear();
      table_[slot] = static_cast<uint32_t>(used);
    }
    groups_[table_[slot] - 1].Members.push_back(index);
  };
  const auto count = static_cast<uint32_t>(draws.draws_.size());
  ++calls_;
  NoteSkeletons(poses);
  draw_memos_.assign(count, nullptr);
  for (uint32_t index = 0; index < count; ++index) {
    const Draw& draw = draws.draws_[index];
    const RenderPass pass = draw.Material ? draw.Material->State.Pass : RenderPass::Overlay;
    if (pass != RenderPass::Opaque && pass != RenderPass::Ghost) continue;
    const std::optional<Signature> signature = KindOf(draw, index, draws.order_[index].Key, poses, shadows);
    // Ghosts of one mesh are left to the sorted list, where their order counts.
    if (!signature || (pass == RenderPass::Ghost && !(signature->Owner & kFigure))) continue;
    const Memo* memo = draw_memos_[index];
    add(*signature, index, GroupHash(memo ? memo->KindHash : KindHash(*signature), *signature));
  }
  // Opaque meshes that are neither a figure's nor repeated, the scenery mostly, join the others of their material.
  const size_t by_owner = used;
  for (size_t g = 0; g < by_owner; ++g) {
    if (!groups_[g].Instanced || groups_[g].Members.size() != 1) continue;
    const uint32_t index = groups_[g].Members.front();
    if (draws.draws_[index].Material->State.Pass != RenderPass::Opaque) continue;
    // Its group's kind is its own signature.
    Signature signature = groups_[g].Kind;
    signature.Owner = kWorld;
    signature.FirstIndex = signature.IndexCount = 0;
    add(signature, index, SignatureHash()(signature));
  }

  const std::vector<DrawList::Entry>& order = draws.order_;
  for (size_t g = 0; g < used; ++g) {
    std::vector<uint32_t>& members = groups_[g].Members;
    if (members.size() < 2) continue;
    // In the order in which they would have been drawn, which keeps what shows where two parts touch.
    std::ranges::sort(members,
                      [&](uint32_t a, uint32_t b) { return std::pair(order[a].Key, a) < std::pair(order[b].Key, b); });
    // What names the group from view to view: a figure by its skeleton, as its place among the poses changes.
    Signature lasting = groups_[g].Kind;
    if (lasting.Owner & kFigure) {
      lasting.Owner = reinterpret_cast<uintptr_t>(poses.FirstBoneAt(static_cast<uint32_t>(lasting.Owner & ~kFigure)));
    }
    const size_t per_call = PartsPerCall(draws.draws_[members.front()], groups_[g].Instanced);
    for (size_t first = 0; first + 1 < members.size(); first += per_call) {
      const std::span<const uint32_t> chunk =
          std::span(members).subspan(first, std::min(per_call, members.size() - first));
      if (chunk.size() < 2) break;
      const Draw joined = JoinChunk(draws, chunk, groups_[g].Instanced, SignatureHash()(lasting) + first);
      uint64_t key = order[chunk.front()].Key;
      for (const uint32_t member : chunk) draws.order_[member].Key = DrawList::kJoined;
      if (joined.Material->State.Pass == RenderPass::Opaque) {
        key = (key & ~uint64_t{0xffffffff}) | draws.OpaqueRank(joined);
      }
      draws.Add(joined, key);
    }
  }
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

std::optional<DrawMerger::Signature> DrawMerger::SignatureOf(const Draw& draw, uint64_t key, bool shadows,
                                                             bool batches) {
  if (!draw.Material || draw.Clip || draw.PartRow != Draw::kNoParts) return std::nullopt;
  if (!draw.Mesh && !batches) return std::nullopt;
  const Shader& shader = draw.Material->GetShader();
  if (PartsPerCall(draw, false) < 2) return std::nullopt;

  Signature signature{.Shader = shader.Identity(), .Mirrored = Mirrored(draw.Transform)};
  if (!draw.Mesh) {
    signature.Owner = kBatches;
  } else if (draw.SkinRow != Draw::kNoSkin) {
    signature.Owner = kFigure | draw.SkinRow;
  } else {
    signature.Owner = draw.Mesh->Serial();
    signature.FirstIndex = draw.FirstIndex;
    signature.IndexCount = draw.IndexCount;
  }
  // A shadow is depth alone: only what moves the vertices, and which faces are culled, counts.
  signature.State.DoubleSided = draw.Material->State.DoubleSided;
  if (shadows) return signature;

  signature.State = draw.Material->State;
  signature.Place = static_cast<uint32_t>(key >> 32);
  signature.ReceivesShadows = draw.ReceivesShadows;
  const std::vector<PropertyId>& textures = shader.Textures();
  if (textures.size() > signature.Textures.size()) return std::nullopt;
  for (size_t i = 0; i < textures.size(); ++i) signature.Textures[i] = draw.FindTexture(textures[i]);
  return signature;
}

size_t DrawMerger::PartsPerCall(const Draw& draw, bool instanced) {
  const size_t by_rows = Shader::kMaxPartRows / draw.Material->GetShader().PartRows();
  return instanced ? by_rows : std::min(by_rows, kMostJoinedParts);
}

Draw DrawMerger::JoinChunk(const DrawList& draws, std::span<const uint32_t> members, bool instanced, uint64_t keep_as) {
  Draw joined = draws.draws_[members.front()];
  slots_.resize(members.size());
  std::iota(slots_.begin(), slots_.end(), 0);
  if (instanced) {
    joined.PartRow = AddRows(draws, members, members.size());
    joined.Instances = static_cast<uint32_t>(members.size());
    return joined;
  }
  if (!joined.Mesh) {
    BatchList& batches = const_cast<DrawList&>(draws).Batches();
    joined.IndexCount = 0;
    for (size_t part = 0; part < members.size(); ++part) {
      const Draw& draw = draws.draws_[members[part]];
      const uint32_t copy = batches.Repeat(draw.FirstIndex, draw.IndexCount, static_cast<uint32_t>(part));
      if (part == 0) joined.FirstIndex = copy;
      joined.IndexCount += draw.IndexCount;
    }
    joined.PartRow = AddRows(draws, members, members.size());
    return joined;
  }
  const Kept& kept = JoinedMesh(draws, members, keep_as);
  joined.Mesh = kept.Mesh.get();
  joined.FirstIndex = 0;
  joined.IndexCount = static_cast<uint32_t>(kept.Mesh->Data().Indices.size());
  joined.HiddenIndices = joined.IndexCount;
  joined.SkinRow = Draw::kNoSkin;
  for (const uint32_t member : members) {
    joined.SkinRow = std::min(joined.SkinRow, draws.draws_[member].SkinRow);
    joined.HiddenIndices -= draws.draws_[member].IndexCount;
  }
  joined.PartRow = AddRows(draws, members, kept.Pieces.size());
  return joined;
}

uint32_t DrawMerger::AddRows(const DrawList& draws, std::span<const uint32_t> members, size_t parts) {
  const Shader& shader = draws.draws_[members.front()].Material->GetShader();
  const size_t stride = shader.PartRows();
  const size_t start = (used_rows_ + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  used_rows_ = start + stride * parts;
  if (rows_.size() < used_rows_) rows_.resize(used_rows_);
  // Every row of a shown part is written below. A part that isn't shown keeps rows of zeros, whose model matrix takes
  // all its vertices to one point.
  if (parts > members.size()) {
    std::fill(rows_.begin() + static_cast<ptrdiff_t>(start), rows_.begin() + static_cast<ptrdiff_t>(used_rows_),
              Vec4(0));
  }
  for (size_t member = 0; member < members.size(); ++member) {
    const Draw& draw = draws.draws_[members[member]];
    Vec4* rows = &rows_[start + slots_[member] * stride];
    for (int column = 0; column < 4; ++column) rows[column] = draw.Transform[column];
    rows[4] = Vec4(draw.SkinRow == Draw::kNoSkin ? 0 : 1, 0, 0, 0);
    const Memo* memo = members[member] < draw_memos_.size() ? draw_memos_[members[member]] : nullptr;
    if (memo && memo->Kind) {
      std::ranges::copy(memo->Rows, rows + Shader::kPartHeaderRows);
    } else {
      PropertyRows(draw, rows + Shader::kPartHeaderRows);
    }
  }
  return static_cast<uint32_t>(start);
}

void DrawMerger::PropertyRows(const Draw& draw, Vec4* rows) {
  const std::vector<PropertyId>& properties = draw.Material->GetShader().Properties();
  // As Draw::FindVector would find them: the stronger block last.
  std::ranges::copy(MaterialRows(*draw.Material), rows);
  for (const PropertyBlock* block : {draw.Blocks[1], draw.Blocks[0]}) {
    if (!block) continue;
    block->ForEachVector([&](PropertyId id, const Vec4& value) {
      const auto found = std::ranges::find(properties, id);
      if (found != properties.end()) rows[found - properties.begin()] = value;
    });
  }
}

std::span<const Vec4> DrawMerger::MaterialRows(const Material& material) {
  const std::vector<PropertyId>& properties = material.GetShader().Properties();
  // Neighbouring parts mostly share their material.
  if (!materials_.empty() && materials_.back().first == &material) {
    return std::span(material_rows_).subspan(materials_.back().second, properties.size());
  }
  const auto found = std::ranges::find(materials_, &material, &std::pair<const Material*, size_t>::first);
  if (found != materials_.end()) {
    std::iter_swap(found, materials_.end() - 1);
  } else {
    materials_.emplace_back(&material, material_rows_.size());
    for (const PropertyId& property : properties) {
      const Vec4* value = material.FindVector(property);
      material_rows_.push_back(value ? *value : Vec4(0));
    }
  }
  return std::span(material_rows_).subspan(materials_.back().second, properties.size());
}

const DrawMerger::Kept& DrawMerger::JoinedMesh(const DrawList& draws, std::span<const uint32_t> members,
                                               uint64_t keep_as) {
  Kept* kept = &meshes_[keep_as];
  if (kept->Mesh && kept->LastUsed == views_) {
    // Another group of this view has the same key, by a rare coincidence: this one's mesh lasts for the view alone.
    kept = spare_meshes_.emplace_back(std::make_unique<Kept>()).get();
  }
  // The parts that don't show now stay in the mesh for a while, hidden, as they may soon show again.
  bool kept_all = kept->Mesh != nullptr;
  // The members mostly come in the order of the kept pieces, so the search for each starts after the last one found.
  size_t next = 0;
  const auto memo_of = [&](size_t member) {
    return members[member] < draw_memos_.size() ? draw_memos_[members[member]] : nullptr;
  };
  for (size_t member = 0; member < members.size() && kept_all; ++member) {
    const Draw& draw = draws.draws_[members[member]];
    const Piece piece{draw.Mesh->Serial(), draw.FirstIndex, draw.IndexCount};
    // Where the piece was found in this mesh before.
    if (const Memo* memo = memo_of(member); memo && memo->KeptSerial == kept->Serial &&
                                            memo->Slot < kept->Pieces.size() && kept->Pieces[memo->Slot] == piece) {
      slots_[member] = memo->Slot;
      next = memo->Slot + 1;
      continue;
    }
    const auto from = kept->Pieces.begin() + static_cast<ptrdiff_t>(std::min(next, kept->Pieces.size()));
    auto found = std::find(from, kept->Pieces.end(), piece);
    if (found == kept->Pieces.end()) {
      found = std::find(kept->Pieces.begin(), from, piece);
      if (found == from) found = kept->Pieces.end();
    }
    kept_all = found != kept->Pieces.end();
    if (kept_all) {
      slots_[member] = static_cast<uint32_t>(found - kept->Pieces.begin());
      next = slots_[member] + 1;
    }
  }
  const auto note_slots = [&] {
    for (size_t member = 0; member < members.size(); ++member) {
      if (Memo* memo = memo_of(member)) {
        memo->KeptSerial = kept->Serial;
        memo->Slot = slots_[member];
      }
    }
  };
  if (kept_all) {
    for (size_t member = 0; member < members.size(); ++member) kept->Seen[slots_[member]] = views_;
    kept->LastUsed = views_;
    note_slots();
    return *kept;
  }

  // What a piece that bones don't move takes its weights from, without a copy of its source's.
  static const std::vector<BoneWeights> kUnbent;
  Kept fresh{.Serial = ++kept_serials_, .LastUsed = views_};
  MeshData data{.Name = "joined"};
  const auto add = [&](const MeshData& source, std::span<const uint32_t> indices, uint32_t first_vertex,
                       uint32_t vertices, bool bent, const Piece& piece, uint64_t seen,
                       std::weak_ptr<const void> lifetime) {
    const auto part = static_cast<uint32_t>(fresh.Pieces.size());
    const auto base = static_cast<uint32_t>(data.Positions.size());
    const auto range = [&](const auto& channel) { return std::span(channel).subspan(first_vertex, vertices); };
    data.Positions.insert(data.Positions.end(), range(source.Positions).begin(), range(source.Positions).end());
    data.Normals.insert(data.Normals.end(), range(source.Normals).begin(), range(source.Normals).end());
    Append(data.Colors, source.Colors, first_vertex, vertices, Color32{255, 255, 255, 255});
    for (size_t set = 0; set < 2; ++set) Append(data.Uvs[set], source.Uvs[set], first_vertex, vertices, Vec4(0));
    Append(data.Skin, bent ? source.Skin : kUnbent, first_vertex, vertices, BoneWeights());
    if (bent && data.BindPoses.empty()) {
      data.BindPoses = source.BindPoses;
      data.BoneNames = source.BoneNames;
    }
    data.Parts.insert(data.Parts.end(), vertices, static_cast<uint8_t>(part));
    for (const uint32_t index : indices) data.Indices.push_back(base + index - first_vertex);
    fresh.Pieces.push_back(piece);
    fresh.Sources.push_back(std::move(lifetime));
    fresh.Bent.push_back(bent);
    fresh.Seen.push_back(seen);
    fresh.FirstVertex.push_back(base);
    fresh.FirstIndex.push_back(static_cast<uint32_t>(data.Indices.size() - indices.size()));
  };
  for (size_t member = 0; member < members.size(); ++member) {
    const Draw& draw = draws.draws_[members[member]];
    const MeshData& source = draw.Mesh->Data();
    slots_[member] = static_cast<uint32_t>(member);
    add(source, std::span(source.Indices).subspan(draw.FirstIndex, draw.IndexCount), 0,
        static_cast<uint32_t>(source.Positions.size()), draw.SkinRow != Draw::kNoSkin,
        {draw.Mesh->Serial(), draw.FirstIndex, draw.IndexCount}, views_, draw.Mesh->Lifetime());
  }
  const size_t most = PartsPerCall(draws.draws_[members.front()], false);
  if (kept->Mesh) {
    const MeshData& old = kept->Mesh->Data();
    for (size_t piece = 0; piece < kept->Pieces.size() && fresh.Pieces.size() < most; ++piece) {
      const bool recent = kept->Seen[piece] + kUnusedViews >= views_ && !kept->Sources[piece].expired();
      if (!recent || std::ranges::find(fresh.Pieces, kept->Pieces[piece]) != fresh.Pieces.end()) continue;
      const uint32_t first_vertex = kept->FirstVertex[piece];
      const uint32_t end_vertex =
          piece + 1 < kept->Pieces.size() ? kept->FirstVertex[piece + 1] : static_cast<uint32_t>(old.Positions.size());
      add(old, std::span(old.Indices).subspan(kept->FirstIndex[piece], kept->Pieces[piece].IndexCount), first_vertex,
          end_vertex - first_vertex, kept->Bent[piece], kept->Pieces[piece], kept->Seen[piece], kept->Sources[piece]);
    }
  }
  if (std::ranges::none_of(fresh.Bent, std::identity())) data.Skin.clear();
  fresh.Mesh = std::make_unique<Mesh>(std::move(data));
  *kept = std::move(fresh);
  note_slots();
  return *kept;
}

}  // namespace tandemere::engine
