#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// Ties the channels of clips to the objects below an animator. A property gets a slot in the pose when the first clip
/// that keys it is bound, and its value at that moment is its rest value. Nothing else is ever written.
class PoseBinding {
 public:
  /// With a rig, keys that scale the body's bones are ignored, so that a figure keeps the proportions it was given.
  PoseBinding(SceneObject& root, std::shared_ptr<const HumanoidRig> rig);

  /// Quick for a clip that is already bound. Channels whose object is missing are left out.
  void Bind(const std::shared_ptr<const AnimationClip>& clip);
  /// Adds a moment of a bound clip to a blend.
  void AddClip(PoseBlend& blend, const AnimationClip& clip, double time, float weight) const;

  std::span<const PoseSlot> Slots() const { return slots_; }
  const Pose& RestPose() const { return rest_; }
  void Write(const Pose& pose) const;

  /// Null without a rig.
  SceneObject* Bone(HumanoidBone bone);

 private:
  /// Where a slot's value goes.
  struct Output {
    Handle<SceneObject> Object;
    /// The component, for a property that isn't the object's own.
    Handle<Component> Holder;
    std::string Shape;
  };

  struct BoundClip {
    std::shared_ptr<const AnimationClip> Clip;
    std::vector<BoundChannel> Channels;
  };

  struct KnownTarget {
    AnimationTarget Target;
    std::optional<uint32_t> Slot;
  };

  std::optional<uint32_t> SlotOf(const AnimationTarget& target);
  std::optional<uint32_t> AddSlot(const AnimationTarget& target);
  SceneObject* FindObject(std::string_view path) const;
  BodyPart PartHolding(const SceneObject& object) const;
  static std::optional<Vec4> ReadValue(AnimatedProperty property, Output& output);
  static void WriteValue(AnimatedProperty property, const Output& output, const Vec4& value);

  SceneObject& root_;
  std::shared_ptr<const HumanoidRig> rig_;
  std::array<Handle<SceneObject>, kHumanoidBoneCount> bones_;
  std::unordered_map<const AnimationClip*, BoundClip> clips_;
  std::vector<KnownTarget> targets_;
  // By slot.
  std::vector<PoseSlot> slots_;
  std::vector<Output> outputs_;
  Pose rest_;
};

}  // namespace tandemere::engine
