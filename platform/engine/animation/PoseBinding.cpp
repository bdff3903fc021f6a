/*
 * Connects the channels of clips to numbered slots, each standing for one property of one scene
 * object, and writes finished poses back to those objects. Bind hands out slots as clips arrive,
 * and AddClip then feeds a bound clip's channels into a blend. `slots_`, `outputs_` and `rest_`
 * grow together and share the slot as their index, which is also the index into a pose.
 */
#include "platform/engine/animation/PoseBinding.h"

#include <algorithm>

#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::engine {
namespace {

/// Breadth first, so that a skeleton's bone wins over a namesake inside something that the skeleton carries.
SceneObject* FindShallowest(SceneObject& root, std::string_view name) {
  std::vector<SceneObject*> queue(root.Children().begin(), root.Children().end());
  // Goes by index because the insert below can move the vector's storage.
  for (size_t next = 0; next < queue.size(); ++next) {
    SceneObject* object = queue[next];
    if (object->Name() == name) return object;
    queue.insert(queue.end(), object->Children().begin(), object->Children().end());
  }
  // The root comes last, so anything below it with the same name wins.
  return root.Name() == name ? &root : nullptr;
}

std::optional<size_t> FindShape(const MeshRenderer& renderer, std::string_view name) {
  if (!renderer.GetMesh()) return std::nullopt;
  return renderer.GetMesh()->FindBlendShape(name);
}

}  // namespace

PoseBinding::PoseBinding(SceneObject& root, std::shared_ptr<const HumanoidRig> rig)
    : root_(root), rig_(std::move(rig)) {}

void PoseBinding::Bind(const std::shared_ptr<const AnimationClip>& clip) {
  const auto [entry, is_new] = clips_.try_emplace(clip.get());
  if (!is_new) return;
  // The map is keyed by the clip's address, and the channels stored below point into the clip.
  // Keeping a share of it here keeps those pointers valid and the address from being reused by
  // another clip.
  entry->second.Clip = clip;
  for (const AnimationChannel& channel : clip->Channels) {
    // A channel whose object or component isn't found gets no slot and is left out; the rest of
    // the clip still plays.
    if (const auto slot = SlotOf(channel.Target)) entry->second.Channels.push_back({&channel, *slot});
  }
}

void PoseBinding::AddClip(PoseBlend& blend, const AnimationClip& clip, double time, float weight) const {
  // A clip without weight is skipped before the lookup. Otherwise the clip must have been bound,
  // since at() throws for an unknown one.
  if (weight > 0) blend.Add(clips_.at(&clip).Channels, clip.LocalTime(time), weight);
}

void PoseBinding::Write(const Pose& pose) const {
  // Switching an object runs hooks, which may bind further clips or clear the pose; hence the indices.
  for (size_t slot = 0; slot < pose.size(); ++slot) WriteValue(slots_[slot].Property, outputs_[slot], pose[slot]);
}

SceneObject* PoseBinding::Bone(HumanoidBone bone) {
  if (!rig_) return nullptr;
  Handle<SceneObject>& known = bones_.at(static_cast<size_t>(bone));
  // An empty handle leads to a new search, so a bone that wasn't found can still turn up in a
  // later call.
  if (!known) known = FindShallowest(root_, rig_->ObjectName(bone));
  return known;
}

std::optional<uint32_t> PoseBinding::SlotOf(const AnimationTarget& target) {
  const auto known = std::ranges::find(targets_, target, &KnownTarget::Target);
  // Failures are remembered as well: a target that had no slot the first time isn't searched for
  // again.
  if (known != targets_.end()) return known->Slot;
  return targets_.emplace_back(KnownTarget{target, AddSlot(target)}).Slot;
}

std::optional<uint32_t> PoseBinding::AddSlot(const AnimationTarget& target) {
  SceneObject* object = FindObject(target.Object);
  if (!object) return std::nullopt;
  // An empty optional compares less than any value, so an object that is no bone gives false, and
  // so does the root bone. From the hips on, scale channels are dropped when there is a rig.
  const bool is_body_bone = rig_ && rig_->FindBone(object->Name()) > HumanoidBone::Root;
  if (is_body_bone && target.Property == AnimatedProperty::Scale) return std::nullopt;

  // Two paths can lead to one object.
  for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
    const bool same_output = outputs_[slot].Object == object && outputs_[slot].Shape == target.Shape;
    if (same_output && slots_[slot].Property == target.Property) return slot;
  }

  Output output{object, nullptr, target.Shape};
  // Read before anything is stored, so that a failure leaves the three lists the same length. The
  // value the object has now becomes the slot's rest value.
  const std::optional<Vec4> value = ReadValue(target.Property, output);
  if (!value) return std::nullopt;
  slots_.push_back({target.Property, PartHolding(*object)});
  outputs_.push_back(std::move(output));
  rest_.push_back(*value);
  return static_cast<uint32_t>(slots_.size() - 1);
}

SceneObject* PoseBinding::FindObject(std::string_view path) const {
  if (path.empty()) return &root_;
  const size_t slash = path.find('/');
  SceneObject* first = FindShallowest(root_, path.substr(0, slash));
  // For "Arm/Hand", "Arm" may lie at any depth below the root, and "Hand" is then looked up from
  // there.
  return first && slash != std::string_view::npos ? first->Find(path.substr(slash + 1)) : first;
}

BodyPart PoseBinding::PartHolding(const SceneObject& object) const {
  static const HumanoidRig kStandardRig;
  const HumanoidRig& rig = rig_ ? *rig_ : kStandardRig;
  // Climbs until a name is a bone, so a finger under the left hand counts as LeftArm. The root's
  // own name isn't tested. Without a rig the bones' standard names apply.
  for (const SceneObject* holder = &object; holder && holder != &root_; holder = holder->Parent()) {
    if (const auto bone = rig.FindBone(holder->Name())) return PartOf(*bone);
  }
  return BodyPart::Body;
}

/// Also finds the output's holder; nothing when the object lacks one.
std::optional<Vec4> PoseBinding::ReadValue(AnimatedProperty property, Output& output) {
  const SceneObject& object = *output.Object;
  switch (property) {
    case AnimatedProperty::Position: return Vec4(object.LocalPosition(), 0);
    case AnimatedProperty::Rotation: return PackRotation(object.LocalRotation());
    case AnimatedProperty::Scale: return Vec4(object.LocalScale(), 0);
    case AnimatedProperty::Active: return Vec4(object.IsSwitchedOn() ? 1 : 0, 0, 0, 0);
    case AnimatedProperty::Opacity: {
      auto* group = object.Get<UiGroup>();
      if (!group) return std::nullopt;
      output.Holder = group;
      return Vec4(group->Alpha, 0, 0, 0);
    }
    case AnimatedProperty::BlendShape: {
      auto* renderer = object.Get<MeshRenderer>();
      if (!renderer) return std::nullopt;
      output.Holder = renderer;
      const std::optional<size_t> shape = FindShape(*renderer, output.Shape);
      // A shape that the mesh lacks still gets its slot, with 0, because WriteValue looks the
      // shape up anew and a later mesh may have it.
      return Vec4(shape ? renderer->GetBlendShapeWeight(*shape) : 0, 0, 0, 0);
    }
  }
  return std::nullopt;
}

void PoseBinding::WriteValue(AnimatedProperty property, const Output& output, const Vec4& value) {
  SceneObject* object = output.Object;
  if (!object) return;
  switch (property) {
    case AnimatedProperty::Position: object->SetLocalPosition(Vec3(value)); break;
    case AnimatedProperty::Rotation: object->SetLocalRotation(UnpackRotation(value)); break;
    case AnimatedProperty::Scale: object->SetLocalScale(Vec3(value)); break;
    // A blend can leave a value between 0 and 1, so the object is on above one half.
    case AnimatedProperty::Active: object->SetActive(value.x > 0.5f); break;
    case AnimatedProperty::Opacity:
      // The cast relies on ReadValue, which stored a holder of this type for the same property. A
      // holder that is gone is skipped.
      if (auto* group = static_cast<UiGroup*>(output.Holder.Get())) group->Alpha = value.x;
      break;
    case AnimatedProperty::BlendShape:
      // Looked up each time, because the renderer's mesh can be swapped.
      if (auto* renderer = static_cast<MeshRenderer*>(output.Holder.Get())) {
        if (const auto shape = FindShape(*renderer, output.Shape)) renderer->SetBlendShapeWeight(*shape, value.x);
      }
      break;
  }
}

}  // namespace tandemere::engine
