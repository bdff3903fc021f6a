#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Enum.h"
#include "platform/core/Node.h"

namespace tandemere::engine {

struct FieldContext;

/// The bones of a human figure, parents before children.
enum class HumanoidBone : uint8_t {
  // clang-format off
  Root, Hips, Spine, Chest, Neck, Head,
  LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
  RightShoulder, RightUpperArm, RightLowerArm, RightHand,
  LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
  RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
  // clang-format on
};
TD_ENUM_NAMES(HumanoidBone, Root, Hips, Spine, Chest, Neck, Head, LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
              RightShoulder, RightUpperArm, RightLowerArm, RightHand, LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
              RightUpperLeg, RightLowerLeg, RightFoot, RightToes)
inline constexpr size_t kHumanoidBoneCount = static_cast<size_t>(HumanoidBone::RightToes) + 1;

/// The regions that a mask turns on and off. `Root` is the root and the hips. An object that is no humanoid bone
/// belongs to the bone it hangs from (so fingers go with their arm), or else to `Body`.
enum class BodyPart : uint8_t { Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };
TD_ENUM_NAMES(BodyPart, Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg)

BodyPart PartOf(HumanoidBone bone);

/// The body parts that a layer may move.
class BodyMask {
 public:
  constexpr BodyMask(std::initializer_list<BodyPart> parts = {}) {
    for (const BodyPart part : parts) Add(part);
  }
  static constexpr BodyMask Everything() {
    BodyMask mask;
    mask.bits_ = ~0u;
    return mask;
  }

  constexpr void Add(BodyPart part) { bits_ |= Bit(part); }
  constexpr bool Has(BodyPart part) const { return (bits_ & Bit(part)) != 0; }
  bool operator==(const BodyMask&) const = default;

 private:
  static constexpr unsigned Bit(BodyPart part) { return 1u << static_cast<unsigned>(part); }

  unsigned bits_ = 0;
};

/// A list of parts, ["LeftArm", "RightArm"], or the path of a file that holds one.
void ReadField(const core::Node& node, BodyMask& mask, const FieldContext& context);

/// Says which objects of a skeleton are the humanoid bones; an asset, `{"bones": {"Hips": "pelvis"}}`. A bone that it
/// doesn't list goes by the bone's own name.
class HumanoidRig {
 public:
  HumanoidRig();
  static HumanoidRig Read(const core::Node& node);

  const std::string& ObjectName(HumanoidBone bone) const { return names_.at(static_cast<size_t>(bone)); }
  std::optional<HumanoidBone> FindBone(std::string_view object_name) const;

 private:
  std::array<std::string, kHumanoidBoneCount> names_;
};

}  // namespace tandemere::engine
