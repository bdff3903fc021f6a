/*
 * Bakes a recipe of key poses into a clip with evenly spaced samples for each bone. KeyPoses reads
 * the recipe into one curve per bone and channel. Poser evaluates those curves at a moment: first
 * the turns and moves of all bones, then the limbs that must put a foot or a hand somewhere, for
 * which Pose::Place works out the rotations. BuildClip steps through the length and appends each
 * pose to the tracks. Bones are indices into the rig throughout, and a negative index stands for
 * the model itself.
 */
#include "tools/bake/Clip/Clip.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace tandemere::bake {

namespace {

/// The orientation of a limb segment that runs along `along` and folds about `hinge`.
Quat Orientation(Vec3 along, Vec3 hinge) {
  // The segment becomes the y axis, and a hinge at right angles to it the x axis. Place combines
  // two such frames, at rest and posed, to get the turn between them.
  const Vec3 y = Direction(along);
  const Vec3 z = Direction(glm::cross(hinge, y), Perpendicular(y));
  return glm::quat_cast(Mat3(glm::cross(y, z), y, z));
}

}  // namespace

Pose::Pose(const Rig& rig) : Rotations(rig.Bones.size(), kNoRotation), rig_(rig) {
  for (int bone = 0; bone < std::ssize(rig.Bones); ++bone) Positions.push_back(rig.LocalPosition(bone));
}

Quat Pose::ModelRotation(int bone) const {
  return bone < 0 ? kNoRotation : ModelRotation(rig_.Bones[bone].Parent) * Rotations[bone];
}

Vec3 Pose::ModelPosition(int bone) const {
  if (bone < 0) return Vec3(0);
  const int parent = rig_.Bones[bone].Parent;
  return ModelPosition(parent) + ModelRotation(parent) * Positions[bone];
}

void Pose::SetModelRotation(int bone, Quat rotation) {
  // The result holds for the parents as they are now. A parent turned later carries the bone with
  // it, so parents must be set first.
  Rotations[bone] = glm::inverse(ModelRotation(rig_.Bones[bone].Parent)) * rotation;
}

// Bends a two-segment limb by the law of cosines so that its end meets the target, with the joint
// pushed out towards `bend`. Returns how far the target lies beyond the limb's reach, or 0. The
// end bone must have a Bend in the rig, and its local rotation stays as it was.
float Pose::Place(int end, Vec3 target, Vec3 bend) {
  const int lower = rig_.Bones[end].Parent, upper = rig_.Bones[lower].Parent;
  const Vec3 rest_upper = rig_.LocalPosition(lower), rest_lower = rig_.LocalPosition(end);
  const float first = glm::length(rest_upper), second = glm::length(rest_lower);
  const Vec3 offset = target - ModelPosition(upper);
  const Vec3 along = Direction(offset);
  // The lower bound keeps the division below from meeting a zero when both segments are equally
  // long. The upper bound is a straight limb: two segments of 0.5 and a target 1.2 away return
  // 0.2.
  const float distance = std::clamp(glm::length(offset), std::abs(first - second) + 1e-4f, first + second);

  const Vec3 hinge = Direction(glm::cross(along, bend), Perpendicular(along));
  // With both segments 0.5 and the target 0.8 away, the joint lies 0.64 / 1.6 = 0.4 along the line
  // and sqrt(0.25 - 0.16) = 0.3 off it.
  const float to_joint = (first * first - second * second + distance * distance) / (2 * distance);
  const float off_line = std::sqrt(std::max(first * first - to_joint * to_joint, 0.0f));
  const Vec3 joint = along * to_joint + glm::cross(hinge, along) * off_line;

  const Vec3 rest_hinge = glm::cross(rest_upper + rest_lower, *rig_.Bones[end].Bend);
  // The upper bone goes first, because the lower one's local rotation is worked out from it.
  SetModelRotation(upper, Orientation(joint, hinge) * glm::inverse(Orientation(rest_upper, rest_hinge)));
  SetModelRotation(lower,
                   Orientation(along * distance - joint, hinge) * glm::inverse(Orientation(rest_lower, rest_hinge)));
  return std::max(glm::length(offset) - distance, 0.0f);
}

namespace {

using Key = std::pair<float, Vec3>;

Channel ChannelNamed(std::string_view suffix, const Value& where) {
  constexpr std::array<std::string_view, 6> kSuffixes{"", ".move", ".step", ".reach", ".bend", ".aim"};
  const auto found = std::ranges::find(kSuffixes, suffix);
  if (found == kSuffixes.end()) where.Fail("a bone's name may be followed by .move, .step, .reach, .bend or .aim");
  // The position in kSuffixes becomes the enum's value, so the two must keep the same order.
  return static_cast<Channel>(found - kSuffixes.begin());
}

bool IsAngles(Channel channel) { return channel == Channel::Turn || channel == Channel::Aim; }

/// The bone of that name, or the left one of a pair named without its side.
std::pair<int, bool> BoneOrPair(const Rig& rig, const std::string& name, const Value& where) {
  const bool pair = std::ranges::count(rig.Bones, "Left" + name, &Bone::Name) > 0;
  return {rig.Find(pair ? "Left" + name : name, where), pair};
}

/// The slope through a key. It is level where the curve turns round, so a curve never overshoots its poses.
Vec3 Slope(const Key& before, const Key& key, const Key& after) {
  const Vec3 in = (key.second - before.second) / (key.first - before.first);
  const Vec3 out = (after.second - key.second) / (after.first - key.first);
  Vec3 slope(0);
  for (int i = 0; i < 3; ++i) {
    if (in[i] * out[i] <= 0) continue;
    // Slopes of 1 and 9 average 5 but are held to 3, three times the shallower one, which is the
    // limit that keeps a cubic from overshooting.
    const float steepest = 3 * std::min(std::abs(in[i]), std::abs(out[i]));
    slope[i] = glm::clamp((in[i] + out[i]) / 2, -steepest, steepest);
  }
  return slope;
}

}  // namespace

KeyPoses::KeyPoses(const Value& recipe, const Rig& rig)
    : rig_(rig), length_(recipe["length"].Positive()), loops_(recipe["loop"].Bool(false)), lags_(rig.Bones.size()) {
  for (const Setting& setting : ReadPose(recipe["pose"])) curves_[{setting.Bone, setting.What}].Base = setting.Amount;
  ReadKeys(recipe["keys"], recipe["mirrorHalves"].Bool(false));
  for (const auto& [name, seconds] : recipe["lag"].Members()) {
    const auto [bone, pair] = BoneOrPair(rig, name, seconds);
    lags_[bone] = lags_[pair ? rig.Opposite(bone) : bone] = seconds.Float();
  }
}

std::vector<KeyPoses::Setting> KeyPoses::ReadPose(const Value& pose) const {
  std::vector<Setting> settings;
  for (const auto& [name, value] : pose.Members()) {
    const size_t dot = std::min(name.find('.'), name.size());
    const auto [bone, pair] = BoneOrPair(rig_, name.substr(0, dot), value);
    const Channel channel = ChannelNamed(name.substr(dot), value);
    const bool places = !IsAngles(channel) && channel != Channel::Move;
    if (places && !rig_.Bones[bone].Bend) value.Fail("only a bone with a \"bend\" in the rig can be placed");
    const bool pitch_only = IsAngles(channel) && value.IsNumber();
    const Setting setting{bone, channel, pitch_only ? kRight * value.Float() : value.Triple()};
    settings.push_back(setting);
    if (pair) settings.push_back(Mirrored(setting));
  }
  return settings;
}

void KeyPoses::ReadKeys(const Value& keys, bool mirror_halves) {
  // With mirrored halves the recipe holds half of the clip: at a length of 1 s, a left foot's key
  // at 0.1 is also the right foot's at 0.6.
  const float span = mirror_halves ? length_ / 2 : length_;
  const bool wraps = loops_ || mirror_halves;
  for (const auto& [text, pose] : keys.Members()) {
    // from_chars leaves the -1 in place when a number is too large for a float, so the check below
    // refuses that too.
    float time = -1;
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), time).ptr == text.data() + text.size();
    // When the keys wrap, the end of the span belongs to the repeat or the mirror image of time 0,
    // so a key there would clash with it. The negated test refuses NaN as well.
    if (!parsed || !(time >= 0 && (wraps ? time < span : time <= span))) {
      pose.Fail(fmt::format("a key is named by its time, from 0 to {}{}", wraps ? "before " : "", span));
    }
    for (const Setting& setting : ReadPose(pose)) {
      curves_[{setting.Bone, setting.What}].Keys[time] = setting.Amount;
      if (!mirror_halves) continue;
      const Setting twin = Mirrored(setting);
      curves_[{twin.Bone, twin.What}].Keys[time + span] = twin.Amount;
    }
  }
}

KeyPoses::Setting KeyPoses::Mirrored(Setting setting) const {
  // Swapping left and right negates x in an offset. Angles keep the turn about x and negate the
  // other two.
  const Vec3 flip = IsAngles(setting.What) ? Vec3(1, -1, -1) : Vec3(-1, 1, 1);
  return {rig_.Opposite(setting.Bone), setting.What, setting.Amount * flip};
}

std::optional<Vec3> KeyPoses::At(int bone, Channel channel, float time) const {
  const auto found = curves_.find({bone, channel});
  if (found == curves_.end()) return std::nullopt;
  const Curve& curve = found->second;
  // Keys are offsets from the base pose, and a curve without keys stays at its base. With a lag of
  // 0.1 s, the bone is where the keys had it 0.1 s before.
  return curve.Keys.empty() ? curve.Base : curve.Base + Sample(curve.Keys, time - lags_[bone]);
}

Vec3 KeyPoses::Sample(const std::map<float, Vec3>& keys, float time) const {
  const std::vector<Key> list(keys.begin(), keys.end());
  const int count = static_cast<int>(list.size());
  // Beyond its ends a loop's keys repeat, and any other clip holds its first and last.
  const auto key_at = [&](int index) {
    // With 3 looping keys, index 3 is the first key one length later, and index -1 the last key
    // one length earlier. Without a loop, index -1 is the first key again, one length earlier,
    // which makes the curve start level and keeps the spans above zero. Indices go down to -2, and
    // adding 2 * count keeps the remainder from going negative.
    const int inside = loops_ ? (index + 2 * count) % count : std::clamp(index, 0, count - 1);
    const float lengths_beyond = static_cast<float>(index - inside) / static_cast<float>(loops_ ? count : 1);
    return Key(list[inside].first + lengths_beyond * length_, list[inside].second);
  };
  time = loops_ ? glm::mod(time, length_) : glm::clamp(time, 0.0f, length_);
  const int next = static_cast<int>(std::ranges::upper_bound(list, time, {}, &Key::first) - list.begin());
  const Key from = key_at(next - 1), to = key_at(next);
  const float span = to.first - from.first;
  return Hermite(from.second, Slope(key_at(next - 2), from, to) * span, to.second,
                 Slope(from, to, key_at(next + 1)) * span, (time - from.first) / span);
}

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
    // The swing takes up the rest of the cycle, and Offset divides by that rest.
    if (contact_ >= 1) gait["contact"].Fail("must be below 1");
  }

  /// A foot's offset at a point of its cycle. At phase 0 it is under the body, half-way through its contact, in every
  /// gait: that is what lets a walk and a run blend.
  Vec3 Offset(float phase) const {
    phase = glm::fract(phase + contact_ / 2);
    const Vec3 landing = travel_ * contact_ / 2.0f;
    // On the ground the foot goes back exactly as fast as the figure advances, so it doesn't
    // slide.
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
  // Extra height early in the swing, at its peak a third of the way through.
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
    // Place reads the positions and turns of the parents, so this waits until all bones have their
    // own. An aim comes last, to replace the rotation that Plant gives a foot.
    for (int bone = 0; bone < count; ++bone) {
      if (const auto step = keys_.At(bone, Channel::Step, time)) Plant(pose, bone, *step, time);
      if (const auto reach = keys_.At(bone, Channel::Reach, time)) Reach(pose, bone, *reach, time);
      if (const auto aim = keys_.At(bone, Channel::Aim, time)) pose.SetModelRotation(bone, FromEuler(*aim));
    }
    return pose;
  }

 private:
  Vec3 BendAt(int bone, float time) const {
    // The fallback is evaluated even when the channel is set, so the bone must have a Bend.
    // ReadPose refuses steps and reaches without one.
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
    // The two feet are half a cycle apart, told by their side of x = 0. The gait isn't turned by
    // `facing`.
    if (gait_) step += gait_->Offset(time / keys_.Length() + (bone.Position.x < 0 ? 0 : 0.5f));
    // A tilted foot rolls on its toes or its heel instead of sinking into the ground.
    const Vec3 pivot = (angles.x > 0 ? bone.Tip : bone.Position) * Vec3(1, 0, 1) - bone.Position;
    // Puts the pivot where an untilted foot would have it: tilting about the ankle would shift the
    // pivot, so the ankle gives way by the difference.
    const Vec3 ankle = facing * bone.Position + step + heading * pivot - rotation * pivot;
    const float short_by = pose.Place(foot, ankle, heading * BendAt(foot, time));
    if (step.y < kTolerance && short_by > kTolerance) {
      recipe_.Fail(fmt::format("{} is {:.3f} short of the ground at {:.2f} s", bone.Name, short_by, time));
    }
    // Set after Place, since the foot would otherwise turn with the lower leg that has just moved.
    pose.SetModelRotation(foot, rotation);
  }

  void Reach(Pose& pose, int hand, Vec3 place, float time) const {
    const int upper = rig_.Bones[rig_.Bones[hand].Parent].Parent;
    const Quat body = pose.ModelRotation(rig_.Bones[upper].Parent);
    // `place` is meant for the figure at rest. Its offset from the upper bone turns with the body,
    // so the hand follows a leaning torso. A place out of reach is no error here: the limb
    // stretches towards it.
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
  // Rounded up, so samples are at most 1/60 s apart and the last falls on the length itself: 0.51
  // s gives 31 intervals and 32 samples.
  const int intervals = static_cast<int>(std::ceil(length * kSamplesPerSecond));
  for (int sample = 0; sample <= intervals; ++sample) {
    const float time = length * static_cast<float>(sample) / static_cast<float>(intervals);
    const Pose pose = poser.At(backwards ? length - time : time);
    clip.Times.push_back(time);
    for (int bone = 0; bone < std::ssize(clip.Tracks); ++bone) {
      AddSample(clip.Tracks[bone], pose.Rotations[bone]);
      // Whether a move exists depends on the curve and not on the time, so a track has a position
      // for each sample or none at all.
      if (poser.Keys().At(bone, Channel::Move, time)) clip.Tracks[bone].Positions.push_back(pose.Positions[bone]);
    }
  }
  return clip;
}

}  // namespace tandemere::bake
