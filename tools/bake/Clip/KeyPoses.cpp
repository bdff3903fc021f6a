/*
 * Turns a recipe's poses into curves that can be read at any time. The constructor does all the
 * reading: the recipe's standing pose gives each curve its base, and the timed keys give offsets
 * that At adds to it. Both go through ReadPose, which resolves names and yields both sides of a
 * pair. The rig is held by reference, so it must outlive the object.
 */
#include "tools/bake/Clip/KeyPoses.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace tandemere::bake {
namespace {

using Key = std::pair<float, Vec3>;

// The suffixes stand in the order of Channel's enumerators, since the index found is cast to one;
// a bare name gives Turn.
Channel ChannelNamed(std::string_view suffix, const Value& where) {
  constexpr std::array<std::string_view, 6> kSuffixes{"", ".move", ".step", ".reach", ".bend", ".aim"};
  const auto found = std::ranges::find(kSuffixes, suffix);
  if (found == kSuffixes.end()) where.Fail("a bone's name may be followed by .move, .step, .reach, .bend or .aim");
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
    // Three times the gentler slope is the limit that prevents overshoot: with 1 before and 9
    // after, the mean of 5 is cut to 3.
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
  const float span = mirror_halves ? length_ / 2 : length_;
  // A key at the very end would coincide with the loop's first key, or with that key's mirrored
  // twin, so these cases exclude the end.
  const bool wraps = loops_ || mirror_halves;
  for (const auto& [text, pose] : keys.Members()) {
    float time = -1;
    // An empty name passes this test but leaves time at -1, which the range check refuses. That
    // check is written as a negation so that it refuses NaN too.
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), time).ptr == text.data() + text.size();
    if (!parsed || !(time >= 0 && (wraps ? time < span : time <= span))) {
      pose.Fail(fmt::format("a key is named by its time, from 0 to {}{}", wraps ? "before " : "", span));
    }
    for (const Setting& setting : ReadPose(pose)) {
      curves_[{setting.Bone, setting.What}].Keys[time] = setting.Amount;
      if (!mirror_halves) continue;
      const Setting twin = Mirrored(setting);
      // With a length of 2, a left foot's key at 0.25 also becomes the right foot's at 1.25.
      curves_[{twin.Bone, twin.What}].Keys[time + span] = twin.Amount;
    }
  }
}

KeyPoses::Setting KeyPoses::Mirrored(Setting setting) const {
  // Mirroring across x keeps a turn about x and reverses those about y and z; an offset or
  // direction only has its x reversed.
  const Vec3 flip = IsAngles(setting.What) ? Vec3(1, -1, -1) : Vec3(-1, 1, 1);
  return {rig_.Opposite(setting.Bone), setting.What, setting.Amount * flip};
}

std::optional<Vec3> KeyPoses::At(int bone, Channel channel, float time) const {
  const auto found = curves_.find({bone, channel});
  if (found == curves_.end()) return std::nullopt;
  const Curve& curve = found->second;
  // Reading the curve earlier makes the bone trail: with a lag of 0.1, time 0.5 shows the value
  // for 0.4.
  return curve.Keys.empty() ? curve.Base : curve.Base + Sample(curve.Keys, time - lags_[bone]);
}

Vec3 KeyPoses::Sample(const std::map<float, Vec3>& keys, float time) const {
  const std::vector<Key> list(keys.begin(), keys.end());
  const int count = static_cast<int>(list.size());
  // Beyond its ends a loop's keys repeat, and any other clip holds its first and last.
  const auto key_at = [&](int index) {
    const int inside = loops_ ? (index + 2 * count) % count : std::clamp(index, 0, count - 1);
    // With three looping keys, index -1 is the last key one length earlier. Held end keys are
    // spaced a length apart too, so neighbours differ in time even when there is only one key.
    const float lengths_beyond = static_cast<float>(index - inside) / static_cast<float>(loops_ ? count : 1);
    return Key(list[inside].first + lengths_beyond * length_, list[inside].second);
  };
  time = loops_ ? glm::mod(time, length_) : glm::clamp(time, 0.0f, length_);
  const int next = static_cast<int>(std::ranges::upper_bound(list, time, {}, &Key::first) - list.begin());
  const Key from = key_at(next - 1), to = key_at(next);
  const float span = to.first - from.first;
  // Slopes are per unit of time but Hermite runs from 0 to 1, hence the scaling by the span.
  return Hermite(from.second, Slope(key_at(next - 2), from, to) * span, to.second,
                 Slope(from, to, key_at(next + 1)) * span, (time - from.first) / span);
}

}  // namespace tandemere::bake
