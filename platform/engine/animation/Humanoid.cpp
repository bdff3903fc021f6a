/*
 * Sorts humanoid bones into body parts, reads masks made of such parts, and maps between bones and
 * the names of skeleton objects. A rig starts out with each bone's own name, and an asset
 * overrides the ones it lists.
 */
#include "platform/engine/animation/Humanoid.h"

#include <algorithm>

#include "platform/engine/assets/Assets.h"

namespace tandemere::engine {

BodyPart PartOf(HumanoidBone bone) {
  // Each test names the last bone of its region, so the result depends on the order of the enum:
  // LeftLowerArm comes after Head and is caught by LeftHand.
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
  // Cleared first, so the listed parts replace a default such as Everything instead of adding to
  // it.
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
  // A name's index is its bone's number. If two bones share a name, the earlier one wins.
  const auto found = std::ranges::find(names_, object_name);
  if (found == names_.end()) return std::nullopt;
  return static_cast<HumanoidBone>(found - names_.begin());
}

}  // namespace tandemere::engine
