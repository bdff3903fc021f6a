#include "platform/engine/render/DrawMerger.h"

#include <algorithm>
#include <bit>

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
/// A joined mesh tells its parts apart by a byte.
constexpr size_t kMostJoinedParts = 255;

bool Mirrored(const Mat4& transform) { return glm::determinant(Mat3(transform)) < 0; }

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

}  // namespace tandemere::engine
