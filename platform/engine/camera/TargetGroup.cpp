/*
 * Turns weighted targets into spheres and puts its own object at the centre of the box around
 * them. `Update` rebuilds the spheres from scratch, and disabling the group empties them.
 */
#include "platform/engine/camera/TargetGroup.h"

#include <algorithm>
#include <ranges>

#include "platform/engine/camera/VirtualCameras.h"

namespace tandemere::engine {

void TargetGroup::Member::Describe(Fields<Member>& fields) {
  fields.Required("target", &Member::Target);
  fields.Authored("weight", &Member::Weight);
  fields.Authored("radius", &Member::Radius);
}

void TargetGroup::Describe(Fields<TargetGroup>& fields) { fields.Authored("members", &TargetGroup::members_); }

void TargetGroup::OnEnable() { GetEngine().Get<VirtualCameras>().groups_.push_back(this); }

void TargetGroup::OnDisable() {
  std::erase(GetEngine().Get<VirtualCameras>().groups_, this);
  spheres_.clear();
}

void TargetGroup::Update() {
  spheres_.clear();
  auto counted = members_ | std::views::filter([](const Member& member) { return member.Target && member.Weight > 0; });
  // With nothing to count, the object stays where it is, and the division by the total weight is
  // avoided.
  if (counted.empty()) return;

  Vec3 weighted_sum{0};
  float total_weight = 0;
  float heaviest = 0;
  for (const Member& member : counted) {
    weighted_sum += member.Target->Position() * member.Weight;
    total_weight += member.Weight;
    heaviest = std::max(heaviest, member.Weight);
  }
  const Vec3 average = weighted_sum / total_weight;

  Bounds bounds{average};
  for (const Member& member : counted) {
    // Lighter members are drawn toward the average and shrink. With weights 2 and 1 at x = 0 and x
    // = 9, the average is 3; the first sphere stays at 0, and the second moves to 6 with half its
    // radius.
    const float share = member.Weight / heaviest;
    spheres_.push_back({Lerp(average, member.Target->Position(), share), member.Radius * share});
    bounds.Encapsulate(Bounds{spheres_.back().Center, Vec3(spheres_.back().Radius)});
  }
  Object().SetPosition(bounds.Center);
}

}  // namespace tandemere::engine
