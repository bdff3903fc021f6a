#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/Model/Rig.h"

namespace tandemere::bake {

/// A rig at one moment. It starts at rest.
class Pose {
 public:
  explicit Pose(const Rig& rig);

  /// For each bone, relative to its parent.
  std::vector<Quat> Rotations;
  std::vector<Vec3> Positions;

  /// In model space; bone -1 is the model itself.
  Quat ModelRotation(int bone) const;
  Vec3 ModelPosition(int bone) const;

  void SetModelRotation(int bone, Quat rotation);

  /// Turns the two bones above `end` so that it lies at `target`, with the joint between them towards `bend`.
  /// Returns how far short the limb falls.
  float Place(int end, Vec3 target, Vec3 bend);

 private:
  const Rig& rig_;
};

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

/// A clip sampled at even times, in the game's space.
struct Clip {
  /// One bone's pose relative to its parent, at each of the times.
  struct Track {
    std::vector<Quat> Rotations;
    std::vector<Vec3> Positions;  ///< Empty for a bone that only turns.
  };

  std::string Name;
  bake::Rig Rig;
  bool Loops = false;
  std::vector<float> Times;
  std::vector<Track> Tracks;  ///< One for each bone.
};

Clip BuildClip(const Value& recipe, const std::string& name);

}  // namespace tandemere::bake
