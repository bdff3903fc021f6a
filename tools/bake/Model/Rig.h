#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// A joint. At rest no bone is rotated, so every bone's axes are the model's.
struct Bone {
  std::string Name;
  int Parent = -1;
  Vec3 Position{0};  ///< In model space.
  Vec3 Tip{0};       ///< Where the bone ends: at its first child unless the rig says otherwise.
  /// Set on a hand or foot: the way its elbow or knee points when a clip places it.
  std::optional<Vec3> Bend;
};

/// A skeleton, parents before children. Empty for a model that has none.
struct Rig {
  std::vector<Bone> Bones;

  /// The index of a bone. Fails at `where` when there is none of that name.
  int Find(std::string_view name, const Value& where) const;

  /// The bone on the other side of the body, or the same one if it is in the middle.
  int Opposite(int bone) const;

  /// A bone's rest position relative to its parent.
  Vec3 LocalPosition(int bone) const;
};

/// Reads a rig file's "bones". Every bone named Left... gets a mirrored twin named Right....
Rig ReadRig(const Value& file);

/// The name with a leading "Left" and "Right" exchanged.
std::string OppositeName(std::string_view name);

}  // namespace tandemere::bake
