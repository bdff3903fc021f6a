/*
 * Reads a skeleton from a rig file and completes it by mirroring. ReadRig appends the bones in the
 * order Members gives them, then AddRightSide appends a twin for each left one. Parents are
 * indices into Bones, so the order must not change afterwards.
 */
#include "tools/bake/Model/Rig.h"

#include <fmt/format.h>

#include <algorithm>

namespace tandemere::bake {
namespace {

constexpr std::string_view kLeft = "Left";
constexpr std::string_view kRightSide = "Right";
constexpr size_t kMostBones = 64;

int IndexOf(const std::vector<Bone>& bones, std::string_view name) {
  const auto found = std::ranges::find(bones, name, &Bone::Name);
  return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

void AddRightSide(Rig& rig) {
  const Vec3 flip(-1, 1, 1);
  // Loops over a copy, since push_back may move the vector that is being read. Parents come first,
  // so a left parent's twin is already there for Opposite to find; a parent in the middle is
  // returned as it is.
  for (Bone bone : std::vector(rig.Bones)) {
    if (!bone.Name.starts_with(kLeft)) continue;
    bone.Name = OppositeName(bone.Name);
    if (bone.Parent >= 0) bone.Parent = rig.Opposite(bone.Parent);
    bone.Position *= flip;
    bone.Tip *= flip;
    if (bone.Bend) *bone.Bend *= flip;
    rig.Bones.push_back(std::move(bone));
  }
}

}  // namespace

std::string OppositeName(std::string_view name) {
  if (name.starts_with(kLeft)) return fmt::format("{}{}", kRightSide, name.substr(kLeft.size()));
  if (name.starts_with(kRightSide)) return fmt::format("{}{}", kLeft, name.substr(kRightSide.size()));
  return std::string(name);
}

int Rig::Find(std::string_view name, const Value& where) const {
  const int index = IndexOf(Bones, name);
  if (index < 0) where.Fail(fmt::format("the rig has no bone \"{}\"", name));
  return index;
}

int Rig::Opposite(int bone) const {
  const int index = IndexOf(Bones, OppositeName(Bones[bone].Name));
  return index < 0 ? bone : index;
}

Vec3 Rig::LocalPosition(int bone) const {
  const int parent = Bones[bone].Parent;
  return Bones[bone].Position - (parent < 0 ? Vec3(0) : Bones[parent].Position);
}

Rig ReadRig(const Value& file) {
  file.AllowOnly({"bones", "blendShapes", "define"});
  Rig rig;
  for (const auto& [name, value] : file["bones"].Members()) {
    value.AllowOnly({"parent", "at", "tip", "bend"});
    if (name.starts_with(kRightSide)) value.Fail("the right side is mirrored from the left");
    Bone bone{.Name = name, .Position = value["at"].Triple()};
    bone.Tip = value["tip"].Triple(bone.Position);
    if (const Value parent = value["parent"]) {
      // Looks among the bones read so far, so a parent has to be listed before its children.
      bone.Parent = rig.Find(parent.Text(), parent);
      Bone& above = rig.Bones[bone.Parent];
      // A tip still equal to the position counts as unset. The first child at another place fills
      // it, and later children leave it alone.
      if (above.Tip == above.Position) above.Tip = bone.Position;
    }
    if (const Value bend = value["bend"]) {
      // The parent is tested first, so that -1 is not used as an index.
      if (bone.Parent < 0 || rig.Bones[bone.Parent].Parent < 0) bend.Fail("needs two bones above this one");
      bone.Bend = Direction(bend.Triple());
    }
    rig.Bones.push_back(std::move(bone));
  }
  AddRightSide(rig);
  // Counts the twins too: 40 listed bones with 30 on the left make 70, which is too many.
  if (rig.Bones.empty() || rig.Bones.size() > kMostBones) {
    file["bones"].Fail(fmt::format("expected 1 to {} bones", kMostBones));
  }
  return rig;
}

}  // namespace tandemere::bake
