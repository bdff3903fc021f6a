// How the members of a group become one draw: their rows of properties, and the joined meshes kept from view to view.

#include "platform/engine/render/DrawMerger.h"

#include <algorithm>
#include <numeric>

namespace tandemere::engine {
namespace {

/// A merged draw's rows begin at a multiple of 256 bytes, the strictest alignment that a device may ask of a range.
constexpr size_t kRowAlignment = 256 / sizeof(Vec4);

/// A joined mesh that no view has used in so many is let go, and so is a piece of one that none has shown: about ten
/// seconds, so that a figure that walks out of view and back, or blinks, needn't be joined again.
constexpr uint64_t kUnusedViews = 600;
/// How often the kept meshes are looked over, in views.
constexpr uint64_t kSweepViews = 8;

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
