/*
 * Samples keyed channels and blends them into poses. PoseBlend works in a fixed order: Begin
 * stores the slots and layer and clears the sums, Add gathers weighted values per slot through
 * Sample and Accumulate, and ApplyTo lays the result over a pose. Rotations pass through as four
 * plain floats, so signs are matched before quaternions are summed. Body parts and rigs sort bones
 * into the regions that a layer's mask lets through.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Assets.h"

namespace tandemere::engine {

// Each test takes the last bone of a region, so this depends on the order of HumanoidBone: Neck
// lies past Chest and not past Head, which makes it Head. A bone inserted in the enum joins the
// region around it.
BodyPart PartOf(HumanoidBone bone) {
  if (bone <= HumanoidBone::Hips) return BodyPart::Root;
  if (bone <= HumanoidBone::Chest) return BodyPart::Body;
  if (bone <= HumanoidBone::Head) return BodyPart::Head;
  if (bone <= HumanoidBone::LeftHand) return BodyPart::LeftArm;
  if (bone <= HumanoidBone::RightHand) return BodyPart::RightArm;
  if (bone <= HumanoidBone::LeftToes) return BodyPart::LeftLeg;
  return BodyPart::RightLeg;
}

void ReadField(const core::Node& node, BodyMask& mask, const FieldContext& context) {
  const core::Node parts = node.IsText() ? context.Content.Json(node.AsText()) : node;
  // Cleared first because callers may pass a full mask as their default; the list replaces it. An
  // empty list therefore masks out every part.
  mask = {};
  for (const core::Node& part : parts.Items()) mask.Add(part.As<BodyPart>());
}

HumanoidRig::HumanoidRig() {
  for (size_t bone = 0; bone < names_.size(); ++bone) names_[bone] = core::EnumName(static_cast<HumanoidBone>(bone));
}

HumanoidRig HumanoidRig::Read(const core::Node& node) {
  node.AllowOnly({"bones"});
  HumanoidRig rig;
  if (!node.Has("bones")) return rig;
  for (const core::Node& name : node["bones"].Members()) {
    const auto bone = core::ParseEnum<HumanoidBone>(name.Key());
    if (!bone) name.Fail("there is no such humanoid bone");
    rig.names_[static_cast<size_t>(*bone)] = name.AsText();
  }
  return rig;
}

std::optional<HumanoidBone> HumanoidRig::FindBone(std::string_view object_name) const {
  // If two bones share an object name, the earlier bone wins.
  const auto found = std::ranges::find(names_, object_name);
  if (found == names_.end()) return std::nullopt;
  return static_cast<HumanoidBone>(found - names_.begin());
}

void AnimationChannel::AddKey(float time, Vec4 value) {
  const bool is_rotation = Target.Property == AnimatedProperty::Rotation;
  // Sample mixes the four floats directly, so neighbouring keys with opposite signs would turn the
  // long way round.
  if (is_rotation && !Values.empty() && glm::dot(Values.back(), value) < 0) value = -value;
  Times.push_back(time);
  Values.push_back(value);
}

Vec4 AnimationChannel::Sample(float time) const {
  if (time >= Times.back()) return Values.back();
  // Written as a negation so that a NaN time also ends here. With a single key, these two tests
  // catch every time, so the code below has at least two keys and a span above zero.
  if (!(time >= Times.front())) return Values.front();

  // Most clips are keyed at a steady rate, where a guess finds the key without a search.
  const size_t last = Times.size() - 1;
  const float fraction = (time - Times.front()) / (Times.back() - Times.front());
  size_t key = std::min(static_cast<size_t>(fraction * static_cast<float>(last)), last - 1);
  // Keys at 0, 1, 2 and 4 with time 2.5 guess key 1, since 0.625 * 3 is 1.875; the search then
  // corrects it to 2. Where keys share a time it takes the last of them, so the division below is
  // never by zero.
  if (time < Times[key] || time >= Times[key + 1]) key = std::ranges::upper_bound(Times, time) - Times.begin() - 1;

  if (Stepped) return Values[key];
  return glm::mix(Values[key], Values[key + 1], (time - Times[key]) / (Times[key + 1] - Times[key]));
}

float AnimationClip::LocalTime(double time) const {
  if (Length <= 0 || !std::isfinite(time)) return 0;
  // Floor rather than truncation keeps negative times in the clip: with length 2, -0.5 becomes
  // -0.5 + 2 = 1.5.
  if (Loops) return static_cast<float>(time - std::floor(time / Length) * Length);
  return static_cast<float>(std::clamp(time, 0.0, double{Length}));
}

namespace {

constexpr Vec4 kNoRotation{0, 0, 0, 1};

/// A quaternion and its negation are the same rotation; sums must take the one on the near side.
Vec4 Nearest(const Vec4& rotation, const Vec4& to) { return glm::dot(rotation, to) < 0 ? -rotation : rotation; }

Vec4 Difference(AnimatedProperty property, const Vec4& from, const Vec4& to) {
  if (property != AnimatedProperty::Rotation) return to - from;
  // The turn that follows `from` to reach `to`; AddDifference multiplies in the same order, on the
  // right.
  return PackRotation(glm::conjugate(UnpackRotation(from)) * UnpackRotation(to));
}

/// Completes a sum whose weights add up to `weight` with a share of `rest`.
Vec4 Complete(AnimatedProperty property, const Vec4& sum, float weight, const Vec4& rest) {
  if (property != AnimatedProperty::Rotation) return sum + rest * (1 - weight);
  return glm::normalize(sum + Nearest(rest, sum) * (1 - weight));
}

Vec4 AddDifference(AnimatedProperty property, const Vec4& value, const Vec4& sum, float weight) {
  if (property != AnimatedProperty::Rotation) return value + sum;
  // A quaternion sum of low weight is no smaller turn until the identity fills the missing share.
  // Other properties need no filling, as their missing share is a difference of zero.
  return PackRotation(UnpackRotation(value) * UnpackRotation(Complete(property, sum, weight, kNoRotation)));
}

}  // namespace

void PoseBlend::Begin(std::span<const PoseSlot> slots, const LayerSettings& layer) {
  slots_ = slots;
  layer_ = layer;
  // A weight above 1 would give the pose beneath a negative share in ApplyTo.
  layer_.Weight = std::min(layer.Weight, 1.0f);
  sums_.assign(slots.size(), Sum{});
}

void PoseBlend::Add(std::span<const BoundChannel> channels, float time, float weight) {
  if (!(weight > 0 && layer_.Weight > 0)) return;
  for (const auto& [channel, slot] : channels) {
    if (!layer_.Mask.Has(slots_[slot].Part)) continue;
    const Vec4 value = channel->Sample(time);
    // The additive reference is the channel's first key, whatever time that key has.
    Accumulate(slot, layer_.Additive ? Difference(slots_[slot].Property, channel->Values[0], value) : value, weight);
  }
}

void PoseBlend::Add(const Pose& pose, const Pose& beneath, float weight) {
  if (!(weight > 0 && layer_.Weight > 0)) return;
  for (uint32_t slot = 0; slot < pose.size(); ++slot) {
    if (!layer_.Mask.Has(slots_[slot].Part)) continue;
    Accumulate(slot, layer_.Additive ? Difference(slots_[slot].Property, beneath[slot], pose[slot]) : pose[slot],
               weight);
  }
}

void PoseBlend::Accumulate(uint32_t slot, const Vec4& value, float weight) {
  Sum& sum = sums_[slot];
  const bool is_rotation = slots_[slot].Property == AnimatedProperty::Rotation;
  // The first value meets a sum of zero, whose dot product is 0, and so keeps its sign; later ones
  // are turned towards the sum.
  sum.Value += (is_rotation ? Nearest(value, sum.Value) : value) * weight;
  sum.Weight += weight;
}

void PoseBlend::ApplyTo(Pose& pose) const {
  for (size_t slot = 0; slot < sums_.size(); ++slot) {
    if (sums_[slot].Weight == 0) continue;
    // Sums above 1 are averaged, smaller ones are left short. With a layer weight of 0.5, weights
    // adding up to 1.5 scale by 1/3 to a final 0.5, while a sum of 0.4 scales by 0.5 to 0.2 and
    // leaves 0.8 to the pose.
    const float scale = layer_.Weight / std::max(sums_[slot].Weight, 1.0f);
    const Vec4 sum = sums_[slot].Value * scale;
    const float weight = sums_[slot].Weight * scale;
    const AnimatedProperty property = slots_[slot].Property;
    pose[slot] = layer_.Additive ? AddDifference(property, pose[slot], sum, weight)
                                 : Complete(property, sum, weight, pose[slot]);
  }
}

}  // namespace tandemere::engine
