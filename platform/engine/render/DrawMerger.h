#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/DrawList.h"

namespace tandemere::engine {

class SceneObject;
class SkinPoses;

/// Joins draws that differ only in their meshes, transforms and property values, so that a view takes fewer calls.
///
/// The parts of one figure (the meshes that its skeleton bends, and the rigid ones that hang from its bones) that share
/// a shader and its settings become one draw of a mesh that joins them; it is kept while the same parts show, and made
/// again, in the same frame, when one is hidden, swapped or given another material. Draws of one mesh become one
/// instanced draw. Each part keeps its own model matrix and property values, in rows that the merged shader reads
/// (see Shader), so that what is drawn is what the separate draws drew.
class DrawMerger {
 public:
  /// What the draws of one group share.
  struct Signature {
    /// A figure's skeleton, or a mesh.
    uint64_t Owner = 0;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    uint32_t Shader = 0;
    /// The pass and the order.
    uint32_t Place = 0;
    RenderState State;
    bool Mirrored = false;
    bool ReceivesShadows = false;
    std::array<const Texture*, 4> Textures{};

    // Field by field, as a comparison of the arrays would call the library's memcmp for a few words.
    bool operator==(const Signature& other) const {
      return Owner == other.Owner && FirstIndex == other.FirstIndex && IndexCount == other.IndexCount &&
             Shader == other.Shader && Place == other.Place && State == other.State && Mirrored == other.Mirrored &&
             ReceivesShadows == other.ReceivesShadows && Textures[0] == other.Textures[0] &&
             Textures[1] == other.Textures[1] && Textures[2] == other.Textures[2] && Textures[3] == other.Textures[3];
    }
  };

  /// What a draw of the last views was found to be, so that the next views needn't work it out again while the draw
  /// stays as it was: mostly only its place in the world and its bones' poses change. The renderer that makes the draw
  /// keeps it (see DrawMemo).
  struct Memo {
    // What it was worked out from.
    uint64_t MeshSerial = 0;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    uint64_t MaterialVersion = 0;
    RenderState State;
    std::array<const PropertyBlock*, 2> Blocks{};
    std::array<uint64_t, 2> BlockVersions{};
    uint64_t Place = 0;
    const SceneObject* Parent = nullptr;
    bool ReceivesShadows = false;
    bool Skinned = false;
    bool Mirrored = false;
    /// For a rigid part that was found to hang from no figure: how many skeletons had been seen then.
    uint64_t SkeletonsSeen = 0;

    // What it was found to be.
    std::optional<Signature> Kind;
    /// For a rigid part, the first bone of the skeleton that it hangs from; null when it hangs from none.
    const SceneObject* Bone = nullptr;
    /// Its property rows, as the merged shader reads them after a part's header.
    std::vector<Vec4> Rows;
    /// Where its piece is in the joined mesh of that serial.
    uint64_t KeptSerial = 0;
    uint32_t Slot = 0;
    /// Of the signature without its owner and its piece, which change from view to view.
    uint64_t KindHash = 0;
    /// The last list that used it.
    uint64_t Call = 0;
  };

  /// Starts a view: forgets the rows of the last, and the joined meshes that no view has used for a while.
  void Begin();

  /// Joins what may be drawn in any order: opaque draws, the parts of a ghost, and shadow casters. Call before
  /// `draws.Sort()`; `poses` tells which skeleton a rigid part hangs from.
  void JoinUnordered(DrawList& draws, const SkinPoses& poses, bool shadows);
  /// Joins see-through draws of one mesh, or of the list's own triangles, in a sorted list, where order counts: a draw
  /// is drawn earlier, with others like it, only when nothing that it then goes before overlaps it on the screen.
  void JoinNeighbours(DrawList& draws, const Mat4& world_to_clip);

  std::span<const Vec4> PartRows() const { return std::span(rows_).first(used_rows_); }
  /// How many joined meshes are kept.
  size_t KeptMeshes() const { return meshes_.size(); }

 private:
  /// A run of a mesh's indices, as a joined mesh takes it.
  struct Piece {
    uint64_t Mesh;
    uint32_t FirstIndex;
    uint32_t IndexCount;

    bool operator==(const Piece&) const = default;
  };
  /// A joined mesh, and for each of its pieces, in order, where it begins and the last view that showed it.
  struct Kept {
    /// Unlike that of any other joined mesh.
    uint64_t Serial = 0;
    std::vector<Piece> Pieces;
    std::vector<std::weak_ptr<const void>> Sources;
    std::vector<bool> Bent;
    std::vector<uint64_t> Seen;
    std::vector<uint32_t> FirstVertex;
    std::vector<uint32_t> FirstIndex;
    std::unique_ptr<engine::Mesh> Mesh;
    uint64_t LastUsed = 0;
  };
  struct SignatureHash {
    size_t operator()(const Signature& signature) const;
  };
  /// The hash of a signature but its owner and piece, which may change from view to view while the rest stays.
  static uint64_t KindHash(const Signature& signature);
  static size_t GroupHash(uint64_t kind_hash, const Signature& signature);
  struct Group {
    Signature Kind;
    bool Instanced = false;
    std::vector<uint32_t> Members;
  };
  /// A see-through draw as a pass over the sorted list met it: the run that took it, if any, and where it shows.
  struct Passed {
    int Run;
    std::optional<Rect> Area;
  };
  /// See-through draws of one kind that can be drawn together, by their places in the sorted list.
  struct Run {
    Signature Kind;
    /// The run before it whose kind has a hash of the same slot, or -1.
    int Earlier = -1;
    /// The first of `passed_` that came after its place.
    size_t Start = 0;
    std::vector<uint32_t> Members;
  };

  /// Null when the draw can't be joined.
  /// `key` is the draw's key in its list. A rigid mesh's signature is that of its mesh.
  static std::optional<Signature> SignatureOf(const Draw& draw, uint64_t key, bool shadows, bool batches);
  /// One pass over the sorted list, in which a run is drawn at its first member, or with `forward` at its last.
  void JoinSeeThrough(DrawList& draws, bool forward);
  /// The skeleton of the nearest of `object` and its parents that is the first bone of one, and that bone.
  std::optional<uint32_t> FigureOf(const SceneObject* object, const SkinPoses& poses,
                                   const SceneObject** bone = nullptr);
  /// What a draw is to be joined as, from its memo where that still holds; sets `memos_` for it.
  std::optional<Signature> KindOf(const Draw& draw, uint32_t index, uint64_t key, const SkinPoses& poses, bool shadows);
  /// Counts the skeletons whose first bones are new.
  void NoteSkeletons(const SkinPoses& poses);
  /// The rows of a draw's properties, from its material and blocks.
  void PropertyRows(const Draw& draw, Vec4* rows);
  int& LatestRun(size_t hash);
  /// Where a draw shows on the screen, in clip space; none when that is unknown.
  static std::optional<Rect> ScreenArea(const DrawList& draws, uint32_t index, const Mat4& world_to_clip);
  /// How many draws of that shader one call can take.
  static size_t PartsPerCall(const Draw& draw, bool instanced);
  /// One draw for the members, which are indices of the list's draws, in the order in which they are drawn. A joined
  /// mesh is kept under `keep_as`, which names the same group from view to view.
  Draw JoinChunk(const DrawList& draws, std::span<const uint32_t> members, bool instanced, uint64_t keep_as = 0);
  /// Rows for `parts` parts, of which the members, in `slots_`, show.
  uint32_t AddRows(const DrawList& draws, std::span<const uint32_t> members, size_t parts);
  std::span<const Vec4> MaterialRows(const Material& material);
  /// A mesh with every member's piece, and sets `slots_` to where each member is in it.
  const Kept& JoinedMesh(const DrawList& draws, std::span<const uint32_t> members, uint64_t keep_as);

  /// Of which the first `used_rows_` are this view's; the rest are kept so that the next view needn't clear them.
  std::vector<Vec4> rows_;
  size_t used_rows_ = 0;
  /// By the group that they were made for.
  std::unordered_map<uint64_t, Kept> meshes_;
  /// Joined meshes whose key another group of the same view took; they last for the view.
  std::vector<std::unique_ptr<Kept>> spare_meshes_;
  uint64_t views_ = 0;
  // Reused from view to view.
  std::vector<uint32_t> table_;
  struct Remembered {
    const SceneObject* Object = nullptr;
    int64_t Figure = -1;
    const SceneObject* Bone = nullptr;
  };
  std::array<Remembered, 256> figures_{};
  std::vector<Group> groups_;
  std::vector<uint32_t> chunk_;
  std::vector<uint32_t> slots_;
  std::vector<Run> runs_;
  std::vector<Passed> passed_;
  /// The latest run by a slot of its kind's hash, or -1.
  std::array<int, 64> latest_runs_{};
  /// By draw, for see-through ones.
  std::vector<std::optional<Rect>> areas_;
  std::vector<std::optional<Signature>> kinds_;
  /// Of those kinds, as `SignatureHash` gives them.
  std::vector<size_t> kind_hashes_;
  std::vector<std::pair<const Material*, size_t>> materials_;
  std::vector<Vec4> material_rows_;

  /// By draw of the list being joined: its memo, or null.
  std::vector<Memo*> draw_memos_;
  uint64_t calls_ = 0;
  uint64_t kept_serials_ = 0;
  /// Every first bone of a skeleton that a view has had, and how many.
  std::vector<const SceneObject*> known_bones_;
  std::vector<const SceneObject*> bone_table_;
  uint64_t skeletons_seen_ = 0;
};

/// What the merger remembers of one draw of a renderer; see DrawMerger::Memo.
struct DrawMemo final : DrawMerger::Memo {};

}  // namespace tandemere::engine
