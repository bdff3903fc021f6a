#pragma once

#include <map>
#include <optional>
#include <vector>

#include "tools/bake/Model/Rig.h"

namespace tandemere::bake {

/// What a key says about a bone.
enum class Channel {
  Turn,   ///< Euler angles from the rest pose.
  Move,   ///< An offset from the rest position.
  Step,   ///< A foot's offset from its rest position, fixed to the ground whatever the body does.
  Reach,  ///< A hand's position on the resting figure, carried along by the body.
  Bend,   ///< The way the knee or elbow above a placed foot or hand points.
  Aim,    ///< Euler angles in model space, whatever the bones above do.
};

/// A clip recipe's key poses, as a smooth curve for each channel of each bone.
class KeyPoses {
 public:
  KeyPoses(const Value& recipe, const Rig& rig);

  float Length() const { return length_; }
  bool Loops() const { return loops_; }

  /// The channel's value; none if the clip never mentions it.
  std::optional<Vec3> At(int bone, Channel channel, float time) const;

 private:
  struct Curve {
    Vec3 Base{0};
    std::map<float, Vec3> Keys;
  };

  struct Setting {
    int Bone;
    Channel What;
    Vec3 Amount;
  };

  std::vector<Setting> ReadPose(const Value& pose) const;
  void ReadKeys(const Value& keys, bool mirror_halves);
  Setting Mirrored(Setting setting) const;
  Vec3 Sample(const std::map<float, Vec3>& keys, float time) const;

  const Rig& rig_;
  float length_;
  bool loops_;
  std::map<std::pair<int, Channel>, Curve> curves_;
  std::vector<float> lags_;
};

}  // namespace tandemere::bake
