/*
 * Holds each bone's pose relative to its parent and works out model space by walking up the
 * parents on each call, so a change to a bone shows at once in all below it. Place solves a
 * two-bone limb as a triangle, then sets the upper bone before the lower.
 */
#include "tools/bake/Clip/Pose.h"

#include <algorithm>

namespace tandemere::bake {
namespace {

/// The orientation of a limb segment that runs along `along` and folds about `hinge`.
Quat Orientation(Vec3 along, Vec3 hinge) {
  const Vec3 y = Direction(along);
  // The x axis, y cross z, then comes out as the part of the hinge square to the limb.
  const Vec3 z = Direction(glm::cross(hinge, y), Perpendicular(y));
  return glm::quat_cast(Mat3(glm::cross(y, z), y, z));
}

}  // namespace

Pose::Pose(const Rig& rig) : Rotations(rig.Bones.size(), kNoRotation), rig_(rig) {
  for (int bone = 0; bone < std::ssize(rig.Bones); ++bone) Positions.push_back(rig.LocalPosition(bone));
}

Quat Pose::ModelRotation(int bone) const {
  return bone < 0 ? kNoRotation : ModelRotation(rig_.Bones[bone].Parent) * Rotations[bone];
}

Vec3 Pose::ModelPosition(int bone) const {
  if (bone < 0) return Vec3(0);
  const int parent = rig_.Bones[bone].Parent;
  return ModelPosition(parent) + ModelRotation(parent) * Positions[bone];
}

void Pose::SetModelRotation(int bone, Quat rotation) {
  Rotations[bone] = glm::inverse(ModelRotation(rig_.Bones[bone].Parent)) * rotation;
}

float Pose::Place(int end, Vec3 target, Vec3 bend) {
  const int lower = rig_.Bones[end].Parent, upper = rig_.Bones[lower].Parent;
  const Vec3 rest_upper = rig_.LocalPosition(lower), rest_lower = rig_.LocalPosition(end);
  const float first = glm::length(rest_upper), second = glm::length(rest_lower);
  const Vec3 offset = target - ModelPosition(upper);
  const Vec3 along = Direction(offset);
  const float distance = std::clamp(glm::length(offset), std::abs(first - second) + 1e-4f, first + second);

  const Vec3 hinge = Direction(glm::cross(along, bend), Perpendicular(along));
  // By the law of cosines: bones of 3 and 4 spanning 5 put the joint 1.8 along the line and 2.4
  // off it.
  const float to_joint = (first * first - second * second + distance * distance) / (2 * distance);
  const float off_line = std::sqrt(std::max(first * first - to_joint * to_joint, 0.0f));
  const Vec3 joint = along * to_joint + glm::cross(hinge, along) * off_line;

  const Vec3 rest_hinge = glm::cross(rest_upper + rest_lower, *rig_.Bones[end].Bend);
  // The upper bone goes first, because the lower one's rotation is stored relative to it. Undoing
  // the rest orientation leaves just the turn away from rest. The end bone must have a Bend.
  SetModelRotation(upper, Orientation(joint, hinge) * glm::inverse(Orientation(rest_upper, rest_hinge)));
  SetModelRotation(lower,
                   Orientation(along * distance - joint, hinge) * glm::inverse(Orientation(rest_lower, rest_hinge)));
  return std::max(glm::length(offset) - distance, 0.0f);
}

}  // namespace tandemere::bake
