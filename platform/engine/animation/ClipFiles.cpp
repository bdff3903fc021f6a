/*
 * Turns a glTF file or a JSON node into an AnimationClip made of channels with ascending key times
 * and packed values. Both readers build one channel at a time and hand it to AddChannel, which
 * also stretches the clip's length. Cubic and eased curves are flattened into runs of plain keys
 * on the way, so a finished channel holds keys and a stepped flag but no curve. Malformed input is
 * reported through Fail on the file or node it came from.
 */
#include "platform/engine/animation/ClipFiles.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Numeric.h"
#include "platform/engine/render/GltfFile.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {
namespace {

constexpr float kFlatKeysPerSecond = 60;
constexpr int kMaxFlatKeysPerCurve = 600;

/// Adds keys along a curve, which takes a progress from 0 to 1, from the channel's last key up to `end`.
template <class CurveFunction>
void AddCurve(AnimationChannel& channel, float end, const CurveFunction& curve) {
  // The channel needs a key already, since back() on an empty list is undefined. The time is
  // copied before any key is added, because each new key becomes the last one.
  const float start = channel.Times.back();
  // A quarter of a second gives 0.25 * 60 = 15 keys. A span of no length still gives one, the end
  // key, and spans beyond ten seconds stay at 600 keys that lie further apart.
  const int count = std::clamp(core::CeilToInt((end - start) * kFlatKeysPerSecond), 1, kMaxFlatKeysPerCurve);
  for (int key = 1; key < count; ++key) {
    const float progress = static_cast<float>(key) / static_cast<float>(count);
    channel.AddKey(Lerp(start, end, progress), curve(progress));
  }
  // The end key takes its time straight from `end`, so rounding in the interpolation can't shift
  // where the next stretch starts.
  channel.AddKey(end, curve(1.0f));
}

void AddChannel(AnimationClip& clip, AnimationChannel channel) {
  // Key times ascend, so the last is the channel's largest. The channel must have a key, and its
  // time has to be read before the move below empties it.
  clip.Length = std::max(clip.Length, channel.Times.back());
  clip.Channels.push_back(std::move(channel));
}

// glTF

/// The numbers of one glTF sampler. A cubic key has three elements: the slope in, the value and the slope out.
struct Sampler {
  bool Cubic;
  bool Stepped;
  std::vector<float> Times;
  std::vector<float> Output;

  // Two cubic keys make six elements; with 18 numbers in the output, each element then has three.
  // ElementSize divides by this count, so it needs at least one key.
  size_t ElementCount() const { return Times.size() * (Cubic ? 3 : 1); }
  size_t ElementSize() const { return Output.size() / ElementCount(); }
};

Sampler ReadSampler(const GltfFile& file, const tinygltf::AnimationSampler& source) {
  Sampler sampler{source.interpolation == "CUBICSPLINE", source.interpolation == "STEP", file.ReadFloats(source.input),
                  file.ReadFloats(source.output)};
  // This check comes first because without key times the element count is 0 and the remainder
  // below would divide by zero. Equal neighbouring times pass.
  if (sampler.Times.empty() || !std::ranges::is_sorted(sampler.Times)) file.Fail("key times must ascend");
  if (sampler.Output.size() % sampler.ElementCount() != 0) file.Fail("key times and values differ in number");
  return sampler;
}

Vec4 ToEngine(AnimatedProperty property, const float* numbers) {
  switch (property) {
    case AnimatedProperty::Position: return {GltfFile::ToEngine(Vec3(numbers[0], numbers[1], numbers[2])), 0};
    case AnimatedProperty::Scale: return {numbers[0], numbers[1], numbers[2], 0};
    case AnimatedProperty::Rotation:
      // glTF stores a quaternion as x, y, z, w, whereas this constructor takes w first.
      return PackRotation(GltfFile::ToEngine(Quat(numbers[3], numbers[0], numbers[1], numbers[2])));
    // Blend shape weights run from 0 to 1 in glTF and are scaled to percent here, so 0.5 becomes
    // 50.
    default: return {numbers[0] * 100, 0, 0, 0};
  }
}

Vec4 Hermite(const Vec4& from, const Vec4& from_slope, const Vec4& to, const Vec4& to_slope, float t) {
  const float back = 1 - t;
  // The slope term vanishes at t = 0 and t = 1, so the curve meets both values there. Slopes count
  // per whole span, not per second. Going from 0 to 0 with slopes 1 and -1, the middle is (0.5 +
  // 0.5) * 0.25 = 0.25.
  return glm::mix(from, to, t * t * (3 - 2 * t)) + (from_slope * back - to_slope * t) * (t * back);
}

/// `offset` picks one blend shape's number out of each element.
AnimationChannel ToChannel(const Sampler& sampler, AnimationTarget target, size_t offset = 0) {
  AnimationChannel channel{std::move(target), sampler.Stepped};
  const auto element = [&](size_t index) {
    // With five blend shapes, shape 3 of element 2 is number 2 * 5 + 3 = 13. The property is read
    // from the channel because `target` has been moved from.
    return ToEngine(channel.Target.Property, &sampler.Output[index * sampler.ElementSize() + offset]);
  };
  // AddCurve continues from an existing key, so the first is added by itself. In a cubic sampler
  // element 0 is the first key's slope in, and its value is element 1.
  channel.AddKey(sampler.Times[0], element(sampler.Cubic ? 1 : 0));
  for (size_t key = 1; key < sampler.Times.size(); ++key) {
    if (!sampler.Cubic) {
      channel.AddKey(sampler.Times[key], element(key));
      continue;
    }
    // glTF gives slopes per second; multiplying by the span's length makes them the per-span
    // slopes that Hermite works with.
    const float seconds = sampler.Times[key] - sampler.Times[key - 1];
    AddCurve(channel, sampler.Times[key], [&](float t) {
      // For key 1 these are element 1 (value of key 0), element 2 (slope out of key 0), element 4
      // (value of key 1) and element 3 (slope into key 1).
      return Hermite(element(3 * key - 2), element(3 * key - 1) * seconds, element(3 * key + 1),
                     element(3 * key) * seconds, t);
    });
  }
  return channel;
}

void AddShapeChannels(AnimationClip& clip, const GltfFile& file, const tinygltf::Node& node, const Sampler& sampler) {
  const tinygltf::Value& extras = file.At(file.Document().meshes, node.mesh).extras;
  // An element holds one number per blend shape, so the list of names must be just as long for the
  // loop below to pair them by index.
  if (!extras.Has("targetNames") || extras.Get("targetNames").ArrayLen() != sampler.ElementSize()) {
    file.Fail(core::Format("the animated blend shapes of \"{0}\" need names", node.name));
  }
  for (size_t shape = 0; shape < sampler.ElementSize(); ++shape) {
    const auto& name = extras.Get("targetNames").Get(static_cast<int>(shape)).Get<std::string>();
    AddChannel(clip, ToChannel(sampler, {node.name, AnimatedProperty::BlendShape, name}, shape));
  }
}

void AddGltfChannel(AnimationClip& clip, const GltfFile& file, const tinygltf::Animation& animation,
                    const tinygltf::AnimationChannel& source) {
  const tinygltf::Node& node = file.At(file.Document().nodes, source.target_node);
  // A channel finds its object by name when it is bound, so a nameless node couldn't be reached.
  if (node.name.empty()) file.Fail("an animated node needs a name");
  const Sampler sampler = ReadSampler(file, file.At(animation.samplers, source.sampler));
  const auto add = [&](AnimatedProperty property, size_t size) {
    // A translation with two linear keys must carry six numbers; ToEngine reads a fixed count from
    // each element and would otherwise run into the next one.
    if (sampler.ElementSize() != size) file.Fail("key times and values differ in number");
    AddChannel(clip, ToChannel(sampler, {node.name, property}));
  };
  // The four paths exclude one another, and a channel with a different path adds nothing to the
  // clip.
  if (source.target_path == "translation") add(AnimatedProperty::Position, 3);
  if (source.target_path == "rotation") add(AnimatedProperty::Rotation, 4);
  if (source.target_path == "scale") add(AnimatedProperty::Scale, 3);
  if (source.target_path == "weights") AddShapeChannels(clip, file, node, sampler);
}

// JSON

Vec3 ReadVector(const core::Node& node) { return {node.At(0).AsFloat(), node.At(1).AsFloat(), node.At(2).AsFloat()}; }

/// A key's value as it is authored; a rotation is still Euler angles, so that keys can be more than half a turn apart.
Vec3 ReadKeyValue(AnimatedProperty property, const core::Node& value) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation: return ReadVector(value);
    // A single number scales evenly: 2 becomes (2, 2, 2).
    case AnimatedProperty::Scale: return value.IsNumber() ? Vec3(value.AsFloat()) : ReadVector(value);
    case AnimatedProperty::Active: return {value.AsBool() ? 1 : 0, 0, 0};
    default: return {value.AsFloat(), 0, 0};
  }
}

AnimationChannel ReadTrack(const core::Node& track) {
  track.AllowOnly({"object", "property", "shape", "ease", "keys"});
  const auto property = track["property"].As<AnimatedProperty>();
  const bool is_rotation = property == AnimatedProperty::Rotation;
  const std::string shape = property == AnimatedProperty::BlendShape ? track["shape"].AsText() : "";
  AnimationChannel channel{{track.Get<std::string>("object", ""), property, shape},
                           property == AnimatedProperty::Active};
  const auto pack = [&](const Vec3& value) { return is_rotation ? PackRotation(Euler(value)) : Vec4(value, 0); };

  Vec3 previous{0};
  for (const core::Node& key : track["keys"].Items()) {
    const float time = key.At(0).AsFloat();
    const Vec3 value = ReadKeyValue(property, key.At(1));
    // The key's own ease wins over the track's, and linear is the fallback. It shapes the stretch
    // that leads up to this key, so it has no effect on the first.
    const Ease ease = key.Size() > 2 ? key.At(2).As<Ease>() : track.Get("ease", Ease::Linear);
    if (time < (channel.Times.empty() ? 0 : channel.Times.back())) key.Fail("key times must ascend from 0");

    // A linear rotation still goes through AddCurve. Two keys a full turn apart pack to the same
    // orientation, and it takes the keys in between to make the object turn.
    if (channel.Times.empty() || channel.Stepped || (ease == Ease::Linear && !is_rotation)) {
      channel.AddKey(time, pack(value));
    } else {
      // The authored values are mixed before packing, which keeps turns of more than half a circle
      // intact.
      AddCurve(channel, time, [&](float t) { return pack(glm::mix(previous, value, Eased(ease, t))); });
    }
    previous = value;
  }
  // AddChannel reads the last key's time, so an empty track has to be refused before it gets
  // there.
  if (channel.Times.empty()) track["keys"].Fail("a track needs a key");
  return channel;
}

}  // namespace

AnimationClip ReadGltfClip(const std::string& path, std::string_view name) {
  const GltfFile file(path);
  const auto& animations = file.Document().animations;
  // In a file without animations begin() equals end(), so the check below also catches an empty
  // `name` that has nothing to pick.
  const auto found =
      name.empty() ? animations.begin() : std::ranges::find(animations, name, &tinygltf::Animation::name);
  if (found == animations.end()) file.Fail(core::Format("there is no animation \"{0}\"", name));

  AnimationClip clip{std::string(name.empty() ? core::FileStem(path) : name)};
  clip.Loops = found->extras.Has("loop") && found->extras.Get("loop").Get<bool>();
  for (const tinygltf::AnimationChannel& channel : found->channels) AddGltfChannel(clip, file, *found, channel);
  return clip;
}

AnimationClip ReadKeyedClip(const core::Node& node) {
  node.AllowOnly({"loop", "length", "tracks"});
  AnimationClip clip{std::string(core::FileStem(node.Source()))};
  clip.Loops = node.Get("loop", false);
  for (const core::Node& track : node["tracks"].Items()) AddChannel(clip, ReadTrack(track));
  // An authored length replaces the one gathered from the tracks, so a clip can end before its
  // last key or run past it.
  clip.Length = node.Get("length", clip.Length);
  if (clip.Length < 0) node["length"].Fail("a length can't be negative");
  return clip;
}

}  // namespace tandemere::engine
