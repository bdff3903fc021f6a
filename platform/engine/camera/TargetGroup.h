#pragma once

#include <span>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// Several objects for a camera to frame as one. After the late hooks it moves its own object to their centre, and
/// leaves that object's rotation alone.
class TargetGroup final : public Component {
 public:
  struct Member {
    static void Describe(Fields<Member>& fields);

    Handle<SceneObject> Target;
    /// A member lighter than the heaviest counts as that much nearer to the others; one of weight 0 doesn't count.
    float Weight = 1;
    float Radius = 0;
  };

  /// The room that a member takes up, in world space.
  struct Sphere {
    Vec3 Center;
    float Radius;
  };

  static void Describe(Fields<TargetGroup>& fields);

  void AddMember(SceneObject& target, float weight, float radius) { members_.push_back({&target, weight, radius}); }
  /// As of the last update.
  std::span<const Sphere> Spheres() const { return spheres_; }

 private:
  friend class VirtualCameras;

  void OnEnable() override;
  void OnDisable() override;
  void Update();

  std::vector<Member> members_;
  std::vector<Sphere> spheres_;
};

}  // namespace tandemere::engine
