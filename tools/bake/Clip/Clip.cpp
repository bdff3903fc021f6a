#include "tools/bake/Clip/Clip.h"

#include <fmt/format.h>

#include "tools/bake/Clip/KeyPoses.h"
#include "tools/bake/Clip/Pose.h"

namespace tandemere::bake {
namespace {

constexpr float kSamplesPerSecond = 60;
constexpr float kLongestClip = 600;

/// Moves the feet so that each stands still on the ground while the figure travels over it.
class Gait {
 public:
  Gait(const Value& gait, float length)
      : travel_(gait["velocity"].Triple() * length),
        contact_(gait["contact"].Positive(0.55f)),
        lift_(gait["lift"].Float(0.08f)),
        kick_(gait["kick"].Float(0)) {
    gait.AllowOnly({"velocity", "contact", "lift", "kick"});
    if (contact_ >= 1) gait["contact"].Fail("must be below 1");
  }

  /// A foot's offset at a point of its cycle. At phase 0 it is under the body, half-way through its contact, in every
  /// gait: that is what lets a walk and a run blend.
  Vec3 Offset(float phase) const {
    phase = glm::fract(phase + contact_ / 2);
    const Vec3 landing = travel_ * contact_ / 2.0f;
    if (phase <= contact_) return landing - travel_ * phase;
    const float swing = (phase - contact_) / (1 - contact_);
    // The foot carries on backwards for a moment after leaving the ground, and draws back before it lands.
    const Vec3 follow_through = -travel_ * (1 - contact_) * kFollowThrough;
    const float height = lift_ * std::sin(kPi * swing) + Hermite(0.0f, kick_ * kEarlyPeak, 0.0f, 0.0f, swing);
    return Hermite(-landing, follow_through, landing, follow_through, swing) + kUp * height;
  }

 private:
  /// The starting slope of a cubic that peaks at 1 a third of the way along and comes to rest at 0.
  static constexpr float kEarlyPeak = 27.0f / 4;

  /// The share of the ground's speed at which a foot leaves it and meets it again.
  static constexpr float kFollowThrough = 0.65f;

  Vec3 travel_;  ///< In one cycle.
  float contact_;
  float lift_;
  float kick_;
};

/// Turns key poses into the pose of every bone at any time.
class Poser {
 public:
  Poser(const Value& recipe, const Rig& rig) : recipe_(recipe), rig_(rig), keys_(recipe, rig) {
    if (recipe["gait"]) gait_.emplace(recipe["gait"], keys_.Length());
  }

  const KeyPoses& Keys() const { return keys_; }

  Pose At(float time) const {
    Pose pose(rig_);
    const int count = static_cast<int>(rig_.Bones.size());
    for (int bone = 0; bone < count; ++bone) {
      pose.Rotations[bone] = FromEuler(keys_.At(bone, Channel::Turn, time).value_or(Vec3(0)));
      pose.Positions[bone] += keys_.At(bone, Channel::Move, time).value_or(Vec3(0));
    }
    for (int bone = 0; bone < count; ++bone) {
      if (const auto step = keys_.At(bone, Channel::Step, time)) Plant(pose, bone, *step, time);
      if (const auto reach = keys_.At(bone, Channel::Reach, time)) Reach(pose, bone, *reach, time);
      if (const auto aim = keys_.At(bone, Channel::Aim, time)) pose.SetModelRotation(bone, FromEuler(*aim));
    }
    return pose;
  }

 private:
  Vec3 BendAt(int bone, float time) const {
    return keys_.At(bone, Channel::Bend, time).value_or(*rig_.Bones[bone].Bend);
  }

  void Plant(Pose& pose, int foot, Vec3 step, float time) const {
    constexpr float kTolerance = 0.004f;
    const Bone& bone = rig_.Bones[foot];
    const Vec3 angles = keys_.At(foot, Channel::Turn, time).value_or(Vec3(0));
    // A first bone that lies on the ground turns the whole figure, footprints and all.
    const Quat facing = rig_.Bones[0].Position.y == 0 ? pose.Rotations[0] : kNoRotation;
    const Quat rotation = facing * FromEuler(angles), heading = facing * FromEuler(kUp * angles.y);
    step = facing * step;
    if (gait_) step += gait_->Offset(time / keys_.Length() + (bone.Position.x < 0 ? 0 : 0.5f));
    // A tilted foot rolls on its toes or its heel instead of sinking into the ground.
    const Vec3 pivot = (angles.x > 0 ? bone.Tip : bone.Position) * Vec3(1, 0, 1) - bone.Position;
    const Vec3 ankle = facing * bone.Position + step + heading * pivot - rotation * pivot;
    const float short_by = pose.Place(foot, ankle, heading * BendAt(foot, time));
    if (step.y < kTolerance && short_by > kTolerance) {
      recipe_.Fail(fmt::format("{} is {:.3f} short of the ground at {:.2f} s", bone.Name, short_by, time));
    }
    pose.SetModelRotation(foot, rotation);
  }

  void Reach(Pose& pose, int hand, Vec3 place, float time) const {
    const int upper = rig_.Bones[rig_.Bones[hand].Parent].Parent;
    const Quat body = pose.ModelRotation(rig_.Bones[upper].Parent);
    pose.Place(hand, pose.ModelPosition(upper) + body * (place - rig_.Bones[upper].Position),
               body * BendAt(hand, time));
  }

  const Value& recipe_;
  const Rig& rig_;
  KeyPoses keys_;
  std::optional<Gait> gait_;
};

void AddSample(Clip::Track& track, Quat rotation) {
  // Of the two quaternions for a rotation, the one nearer the last sample blends the short way round.
  const bool flipped = !track.Rotations.empty() && glm::dot(track.Rotations.back(), rotation) < 0;
  track.Rotations.push_back(glm::normalize(flipped ? -rotation : rotation));
}

}  // namespace

Clip BuildClip(const Value& recipe, const std::string& name) {
  recipe.AllowOnly(
      {"params", "define", "rig", "length", "loop", "backwards", "mirrorHalves", "pose", "keys", "lag", "gait"});
  Clip clip{.Name = name, .Rig = ReadRig(recipe["rig"].Follow())};
  const Poser poser(recipe, clip.Rig);
  const float length = poser.Keys().Length();
  if (length > kLongestClip) recipe["length"].Fail("is too long");
  clip.Loops = poser.Keys().Loops();
  clip.Tracks.resize(clip.Rig.Bones.size());

  const bool backwards = recipe["backwards"].Bool(false);
  const int intervals = static_cast<int>(std::ceil(length * kSamplesPerSecond));
  for (int sample = 0; sample <= intervals; ++sample) {
    const float time = length * static_cast<float>(sample) / static_cast<float>(intervals);
    const Pose pose = poser.At(backwards ? length - time : time);
    clip.Times.push_back(time);
    for (int bone = 0; bone < std::ssize(clip.Tracks); ++bone) {
      AddSample(clip.Tracks[bone], pose.Rotations[bone]);
      if (poser.Keys().At(bone, Channel::Move, time)) clip.Tracks[bone].Positions.push_back(pose.Positions[bone]);
    }
  }
  return clip;
}

}  // namespace tandemere::bake
