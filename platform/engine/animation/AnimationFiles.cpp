/*
 * Turns JSON nodes and glTF files into controllers, timelines and clips, checking them on the way.
 * Both clip readers build channels key by key, flatten curves with AddCurve and hand each channel
 * to AddChannel, which also stretches the clip's length. Controllers and timelines refer to clips
 * through ReadClip, and resolve names of parameters and states to indices while reading. Bad input
 * ends in Fail on the node or file at fault; the code after such a call counts on it not
 * returning.
 */
#include "platform/engine/animation/AnimationFiles.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Numeric.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/render/GltfFile.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {

namespace {

using core::Node;
using Comparison = AnimatorController::Comparison;

/// Even a timeline of one still pose lasts a frame.
constexpr double kShortestTimeline = 1.0 / 60;

// The spaces are part of each sign, so " < " can't match inside " <= " and the order of the table
// doesn't matter for that. "Speed>0.1" matches no sign and is looked up whole as a parameter name.
constexpr std::pair<std::string_view, Comparison> kComparisonSigns[] = {
    {" == ", Comparison::Equal},          {" != ", Comparison::NotEqual}, {" <= ", Comparison::LessOrEqual},
    {" >= ", Comparison::GreaterOrEqual}, {" < ", Comparison::Less},      {" > ", Comparison::Greater}};

/// A list that may be left out, or given as its only item.
std::vector<Node> ListAt(const Node& node, std::string_view key) {
  const std::optional<Node> list = node.Find(key);
  if (!list) return {};
  return list->IsArray() ? list->Items() : std::vector{*list};
}

float NotNegative(const Node& node, std::string_view key, float fallback) {
  const float value = node.Get(key, fallback);
  // Blames the key itself, so a fallback should never be negative: the key may then be absent.
  if (value < 0) node[key].Fail("must not be negative");
  return value;
}

float ReadSpeed(const Node& node) {
  const float speed = node.Get("speed", 1.0f);
  // Zero is refused as well, because ReadPlacement divides by the speed.
  if (speed <= 0) node["speed"].Fail("must be above 0");
  return speed;
}

std::shared_ptr<const AnimationClip> ReadClip(const Node& node, const FieldContext& context) {
  // The cast is unchecked, so the type asked of LoadAsset and the type cast to must stay the same.
  return std::static_pointer_cast<const AnimationClip>(context.LoadAsset(node, typeid(AnimationClip)));
}

BodyMask ReadMask(const Node& node, const FieldContext& context) {
  // Starts from everything, so that leaving out the mask limits nothing.
  BodyMask mask = BodyMask::Everything();
  if (node.Has("mask")) ReadField(node["mask"], mask, context);
  return mask;
}

// Reads one controller and is then spent: Read can only be called on an rvalue, since it moves the
// result out. Parameters are gathered into `controller_` before any layer, because blends and
// conditions look them up there.
class ControllerReader {
 public:
  ControllerReader(const FieldContext& context, const StateBehaviours& behaviours)
      : context_(context), behaviours_(behaviours) {}

  AnimatorController Read(const Node& node) && {
    node.AllowOnly({"parameters", "states", "fromAnyState", "layers"});
    if (node.Has("parameters")) {
      for (const Node& type : node["parameters"].Members()) {
        controller_.Parameters.push_back({ParameterId(type.Key()), type.As<ParameterType>()});
      }
    }
    // The root node doubles as the first layer. AllowOnly above refuses weight, mask and additive
    // on it, so this layer always has weight 1, the full mask and no adding.
    controller_.Layers.push_back(ReadLayer(node));
    for (const Node& layer : ListAt(node, "layers")) {
      layer.AllowOnly({"weight", "mask", "additive", "states", "fromAnyState"});
      controller_.Layers.push_back(ReadLayer(layer));
    }
    return std::move(controller_);
  }

 private:
  AnimatorController::Layer ReadLayer(const Node& node) const {
    AnimatorController::Layer layer{
        {NotNegative(node, "weight", 1), ReadMask(node, context_), node.Get("additive", false)}};
    // The whole list goes to every state and transition, so a transition can name a state that
    // comes later. States are stored in this same order, which makes a position in the list a
    // valid index into the layer's states.
    const std::vector<Node> states = node["states"].Members();
    if (states.empty()) node["states"].Fail("a layer needs a state");
    for (const Node& state : states) layer.States.push_back(ReadState(state, states));
    for (const Node& item : ListAt(node, "fromAnyState")) layer.FromAnyState.push_back(ReadTransition(item, states));
    return layer;
  }

  AnimatorController::State ReadState(const Node& node, const std::vector<Node>& states) const {
    node.AllowOnly({"clip", "speed", "blend", "clips", "transitions", "behaviours"});
    AnimatorController::State state{node.Key()};
    // Either key alone selects the blend, so a half-written blend isn't taken for a state without
    // a clip. A state with none of the three keys is accepted and has no motions.
    if (node.Has("blend") || node.Has("clips")) {
      if (node.Has("clip")) node.Fail("a state has either a clip or a blend");
      state.BlendParameter = FindParameter(node["blend"].AsText(), node["blend"]);
      state.Motions = ReadBlend(node["clips"], ReadSpeed(node));
    } else if (node.Has("clip")) {
      // A lone clip has no place on a blend axis; its threshold is just 0.
      state.Motions.push_back({ReadClip(node["clip"], context_), 0, ReadSpeed(node)});
    }
    for (const Node& item : ListAt(node, "transitions")) state.Transitions.push_back(ReadTransition(item, states));
    for (const Node& item : ListAt(node, "behaviours")) state.Behaviours.push_back(behaviours_.Read(item, context_));
    return state;
  }

  std::vector<AnimatorController::Motion> ReadBlend(const Node& clips, float speed) const {
    std::vector<AnimatorController::Motion> motions;
    for (const Node& item : clips.Items()) {
      item.AllowOnly({"at", "clip", "speed"});
      const float threshold = item["at"].AsFloat();
      // Equal thresholds are refused too, so each motion has its own place on the axis. The first
      // may be any number, also a negative one.
      if (!motions.empty() && threshold <= motions.back().Threshold) item["at"].Fail("must be above the one before");
      // The state's speed multiplies the item's own: a state at 2 with an item at 0.5 plays that
      // clip at 1.
      motions.push_back({ReadClip(item["clip"], context_), threshold, ReadSpeed(item) * speed});
    }
    return motions;
  }

  AnimatorController::Transition ReadTransition(const Node& node, const std::vector<Node>& states) const {
    node.AllowOnly({"to", "when", "exitTime", "fade"});
    const auto destination = std::ranges::find(states, node["to"].AsText(), &Node::Key);
    // The index is taken only after this check. The search compares exact keys within the same
    // layer, and a state may name itself.
    if (destination == states.end()) node["to"].Fail("there is no such state");

    AnimatorController::Transition transition{static_cast<size_t>(destination - states.begin())};
    for (const Node& condition : ListAt(node, "when")) transition.Conditions.push_back(ReadCondition(condition));
    // The default depends on the conditions, so they must be read first: 1 for a transition
    // without conditions, 0 for one that has some.
    transition.ExitTime = NotNegative(node, "exitTime", transition.Conditions.empty() ? 1 : 0);
    transition.FadeSeconds = NotNegative(node, "fade", 0);
    return transition;
  }

  /// "Visible", "!Visible" or "Speed > 0.1".
  AnimatorController::Condition ReadCondition(const Node& node) const {
    const std::string_view text = node.AsText();
    for (const auto& [sign, test] : kComparisonSigns) {
      // In "Speed > 0.1" the sign is found at 5 and is three characters long, so the name is the
      // first five characters and the number starts at 8.
      const size_t at = text.find(sign);
      if (at == std::string_view::npos) continue;
      const size_t parameter = FindParameter(text.substr(0, at), node);
      double value = 0;
      const char* end = text.data() + text.size();
      const auto parsed = std::from_chars(text.data() + at + sign.size(), end, value);
      // The number must fill the rest of the text. from_chars skips no blanks and takes no plus
      // sign, so a second space after the sign fails here, as does anything after the digits.
      if (parsed.ec != std::errc() || parsed.ptr != end) node.Fail("a comparison ends in a number");
      // Rounded as the parameter's values are, so that 0.1 is not above 0.1.
      if (controller_.Parameters[parameter].Type == ParameterType::Float) value = static_cast<float>(value);
      return {parameter, test, value};
    }
    // Without a sign the parameter is compared with the condition's default value: "!Visible" asks
    // for equal, "Visible" for not equal.
    if (text.starts_with('!')) return {FindParameter(text.substr(1), node), Comparison::Equal};
    return {FindParameter(text, node), Comparison::NotEqual};
  }

  size_t FindParameter(std::string_view name, const Node& where) const {
    // The result indexes `controller_.Parameters`, which no longer grows once the layers are being
    // read.
    const std::optional<size_t> index = controller_.FindParameter(ParameterId(name));
    if (!index) where.Fail(core::Format("there is no parameter \"{0}\"", name));
    return *index;
  }

  const FieldContext& context_;
  const StateBehaviours& behaviours_;
  AnimatorController controller_;
};

// `default_start` is where the clip before ended, so clips without a start follow one another. A
// bare path plays the whole clip from there at normal speed.
Timeline::Placement ReadPlacement(const Node& node, double default_start, const FieldContext& context) {
  if (node.IsText()) {
    const auto clip = ReadClip(node, context);
    return {clip, default_start, default_start + clip->Length};
  }
  node.AllowOnly({"clip", "start", "duration", "offset", "speed"});
  Timeline::Placement placement{ReadClip(node["clip"], context), node.Get("start", default_start)};
  placement.Offset = NotNegative(node, "offset", 0);
  placement.Speed = ReadSpeed(node);
  // Timeline seconds left after the offset: a 4 second clip with offset 1 and speed 2 gives (4 -
  // 1) / 2 = 1.5. An offset beyond the clip's end gives 0, not a negative duration. An authored
  // duration may be longer than this.
  const double rest_of_clip = std::max(0.0, placement.Clip->Length - placement.Offset) / placement.Speed;
  placement.End = placement.Start + NotNegative(node, "duration", static_cast<float>(rest_of_clip));
  return placement;
}

Timeline::Track ReadTrack(const Node& node, const FieldContext& context) {
  node.AllowOnly({"clips", "mask", "fade"});
  Timeline::Track track{node.Key(), {}, ReadMask(node, context), NotNegative(node, "fade", 0)};
  for (const Node& item : ListAt(node, "clips")) {
    // A copy, because push_back may move the elements and `before` is still needed afterwards. For
    // the first clip it is an empty placement with start and end at 0, which also makes the check
    // below refuse a negative start.
    const Timeline::Placement before = track.Clips.empty() ? Timeline::Placement{} : track.Clips.back();
    track.Clips.push_back(ReadPlacement(item, before.End, context));
    if (track.Clips.back().Start < before.Start) item.Fail("clips must be in order of their starts, from 0");
  }
  // ReadTimeline takes the last clip of every track without checking, so a track must never be
  // empty.
  if (track.Clips.empty()) node.Fail("a track needs a clip");
  return track;
}

}  // namespace

AnimatorController ReadController(const Node& node, const FieldContext& context, const StateBehaviours& behaviours) {
  return ControllerReader(context, behaviours).Read(node);
}

Timeline ReadTimeline(const Node& node, const FieldContext& context) {
  node.AllowOnly({"duration", "tracks", "signals"});
  Timeline timeline;
  double end = 0;
  if (node.Has("tracks")) {
    for (const Node& track : node["tracks"].Members()) {
      timeline.Tracks.push_back(ReadTrack(track, context));
      end = std::max(end, timeline.Tracks.back().Clips.back().End);
    }
  }
  // A signal is a [time, name] array itself, so even a single one has to stand inside a list;
  // otherwise its time and name would be taken for two signals.
  for (const Node& cue : ListAt(node, "signals")) {
    const double time = cue.At(0).AsDouble();
    if (time < (timeline.Cues.empty() ? 0 : timeline.Cues.back().Time)) cue.Fail("signal times must ascend from 0");
    timeline.Cues.push_back({time, cue.At(1).AsText()});
    end = std::max(end, time);
  }
  // An authored duration wins even if it cuts off clips or signals. Without one, a track that ends
  // at 2 and a signal at 3 give 3.
  timeline.Duration = std::max(node.Get("duration", end), kShortestTimeline);
  return timeline;
}

StateBehaviourFactory StateBehaviours::Read(const Node& node, const FieldContext& context) const {
  // The order matters: the type is taken first, the registered reader then takes the fields it
  // knows, and only what is left over is refused. Refusing earlier would reject the behaviour's
  // own fields.
  AuthoredRecord record({&node, 1}, context);
  const Node type = *record.Take("type", true);
  const auto reader = readers_.find(type.AsText());
  if (reader == readers_.end()) type.Fail("there is no such state behaviour");
  StateBehaviourFactory factory = reader->second(record);
  record.RefuseUnknownFields();
  return factory;
}

namespace {

constexpr float kFlatKeysPerSecond = 60;
// Reached by curves longer than 10 seconds, whose keys then lie further apart: 20 seconds get 30
// keys a second.
constexpr int kMaxFlatKeysPerCurve = 600;

/// Adds keys along a curve, which takes a progress from 0 to 1, from the channel's last key up to `end`.
template <class CurveFunction>
void AddCurve(AnimationChannel& channel, float end, const CurveFunction& curve) {
  // Kept before keys are added, since the channel's last time changes with each. The channel must
  // already hold a key.
  const float start = channel.Times.back();
  // Half a second gives 30 steps, which is 29 keys in the loop and one at the end. A curve of no
  // duration still gets one step, so its end value is not lost.
  const int count = std::clamp(core::CeilToInt((end - start) * kFlatKeysPerSecond), 1, kMaxFlatKeysPerCurve);
  for (int key = 1; key < count; ++key) {
    const float progress = static_cast<float>(key) / static_cast<float>(count);
    channel.AddKey(Lerp(start, end, progress), curve(progress));
  }
  // Added apart from the loop so that the last key has exactly the time `end`, free of rounding;
  // the next curve starts from it.
  channel.AddKey(end, curve(1.0f));
}

void AddChannel(AnimationClip& clip, AnimationChannel channel) {
  // The time is read before the channel is moved from. Clips thus last until their latest key on
  // any channel.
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

  size_t ElementCount() const { return Times.size() * (Cubic ? 3 : 1); }
  // Floats per element. Three cubic keys of a position make 9 elements, so 27 floats give 3.
  // Dividing is possible only because ReadSampler refuses a sampler without times.
  size_t ElementSize() const { return Output.size() / ElementCount(); }
};

Sampler ReadSampler(const GltfFile& file, const tinygltf::AnimationSampler& source) {
  Sampler sampler{source.interpolation == "CUBICSPLINE", source.interpolation == "STEP", file.ReadFloats(source.input),
                  file.ReadFloats(source.output)};
  // Equal neighbouring times pass, which makes a jump.
  if (sampler.Times.empty() || !std::ranges::is_sorted(sampler.Times)) file.Fail("key times must ascend");
  if (sampler.Output.size() % sampler.ElementCount() != 0) file.Fail("key times and values differ in number");
  return sampler;
}

// Cubic slopes are converted here as well as values, so each case has to stay linear: an added
// offset or a normalisation would spoil the slopes. Quat takes w first while glTF stores it last.
// Blend shape weights go from glTF's 0 to 1 to the engine's 0 to 100.
Vec4 ToEngine(AnimatedProperty property, const float* numbers) {
  switch (property) {
    case AnimatedProperty::Position: return {GltfFile::ToEngine(Vec3(numbers[0], numbers[1], numbers[2])), 0};
    case AnimatedProperty::Scale: return {numbers[0], numbers[1], numbers[2], 0};
    case AnimatedProperty::Rotation:
      return PackRotation(GltfFile::ToEngine(Quat(numbers[3], numbers[0], numbers[1], numbers[2])));
    default: return {numbers[0] * 100, 0, 0, 0};
  }
}

Vec4 Hermite(const Vec4& from, const Vec4& from_slope, const Vec4& to, const Vec4& to_slope, float t) {
  const float back = 1 - t;
  // The cubic Hermite curve, written as a smooth step between the values plus a slope term that
  // vanishes at both ends. At t = 0.5 it is the midpoint plus (from_slope - to_slope) / 8. Slopes
  // are per whole interval, not per second.
  return glm::mix(from, to, t * t * (3 - 2 * t)) + (from_slope * back - to_slope * t) * (t * back);
}

/// `offset` picks one blend shape's number out of each element.
AnimationChannel ToChannel(const Sampler& sampler, AnimationTarget target, size_t offset = 0) {
  AnimationChannel channel{std::move(target), sampler.Stepped};
  // Reads the sampler's own numbers and not the channel's keys: AddKey may have negated a rotation
  // there, and it would no longer match its slopes.
  const auto element = [&](size_t index) {
    return ToEngine(channel.Target.Property, &sampler.Output[index * sampler.ElementSize() + offset]);
  };
  channel.AddKey(sampler.Times[0], element(sampler.Cubic ? 1 : 0));
  for (size_t key = 1; key < sampler.Times.size(); ++key) {
    if (!sampler.Cubic) {
      channel.AddKey(sampler.Times[key], element(key));
      continue;
    }
    const float seconds = sampler.Times[key] - sampler.Times[key - 1];
    AddCurve(channel, sampler.Times[key], [&](float t) {
      // For key 1, these are elements 1 and 2, the previous value and its slope out, then 4 and 3,
      // this value and its slope in. glTF slopes are per second, so they are multiplied by the
      // interval's length for Hermite.
      return Hermite(element(3 * key - 2), element(3 * key - 1) * seconds, element(3 * key + 1),
                     element(3 * key) * seconds, t);
    });
  }
  return channel;
}

void AddShapeChannels(AnimationClip& clip, const GltfFile& file, const tinygltf::Node& node, const Sampler& sampler) {
  const tinygltf::Value& extras = file.At(file.Document().meshes, node.mesh).extras;
  // The file's numbers only count the shapes, while a target needs a name, so there must be
  // exactly one name per number in an element.
  if (!extras.Has("targetNames") || extras.Get("targetNames").ArrayLen() != sampler.ElementSize()) {
    file.Fail(core::Format("the animated blend shapes of \"{0}\" need names", node.name));
  }
  for (size_t shape = 0; shape < sampler.ElementSize(); ++shape) {
    const auto& name = extras.Get("targetNames").Get(static_cast<int>(shape)).Get<std::string>();
    // Each element holds one number per shape, side by side. With three shapes and two linear
    // keys, shape 1 takes numbers 1 and 4 of the six.
    AddChannel(clip, ToChannel(sampler, {node.name, AnimatedProperty::BlendShape, name}, shape));
  }
}

void AddGltfChannel(AnimationClip& clip, const GltfFile& file, const tinygltf::Animation& animation,
                    const tinygltf::AnimationChannel& source) {
  const tinygltf::Node& node = file.At(file.Document().nodes, source.target_node);
  // Channels find their objects by name at playback, never by glTF index.
  if (node.name.empty()) file.Fail("an animated node needs a name");
  const Sampler sampler = ReadSampler(file, file.At(animation.samplers, source.sampler));
  const auto add = [&](AnimatedProperty property, size_t size) {
    // ReadSampler only proved that the numbers divide evenly. The exact size matters here because
    // ToEngine reads three or four floats from each element without checking.
    if (sampler.ElementSize() != size) file.Fail("key times and values differ in number");
    AddChannel(clip, ToChannel(sampler, {node.name, property}));
  };
  // At most one of these matches; any other path adds no channel.
  if (source.target_path == "translation") add(AnimatedProperty::Position, 3);
  if (source.target_path == "rotation") add(AnimatedProperty::Rotation, 4);
  if (source.target_path == "scale") add(AnimatedProperty::Scale, 3);
  if (source.target_path == "weights") AddShapeChannels(clip, file, node, sampler);
}

// JSON

Vec3 ReadVector(const core::Node& node) { return {node.At(0).AsFloat(), node.At(1).AsFloat(), node.At(2).AsFloat()}; }

/// A key's value as it is authored; a rotation is still Euler angles, so that keys can be more than half a turn apart.
Vec3 ReadKeyValue(AnimatedProperty property, const core::Node& value) {
  // The layout has to agree with AnimatedProperty. A single number scales all three axes alike, an
  // active flag becomes 1 or 0 around the threshold of one half, and blend shapes are already
  // authored from 0 to 100.
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation: return ReadVector(value);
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
    // An ease shapes the way from the previous key to this one, so on the first key it has no
    // effect. A key's own ease comes before the track's.
    const Ease ease = key.Size() > 2 ? key.At(2).As<Ease>() : track.Get("ease", Ease::Linear);
    if (time < (channel.Times.empty() ? 0 : channel.Times.back())) key.Fail("key times must ascend from 0");

    // Rotations are flattened even when linear, because they are mixed as angles: a full turn in
    // one second becomes 60 small steps, whereas its two end quaternions are the same rotation and
    // would show no movement. A first key has nothing to curve from, and a stepped channel never
    // moves between keys.
    if (channel.Times.empty() || channel.Stepped || (ease == Ease::Linear && !is_rotation)) {
      channel.AddKey(time, pack(value));
    } else {
      AddCurve(channel, time, [&](float t) { return pack(glm::mix(previous, value, Eased(ease, t))); });
    }
    // Keeps the authored angles, which can't be recovered from the packed quaternion in the
    // channel.
    previous = value;
  }
  if (channel.Times.empty()) track["keys"].Fail("a track needs a key");
  return channel;
}

}  // namespace

AnimationClip ReadGltfClip(const std::string& path, std::string_view name) {
  const GltfFile file(path);
  const auto& animations = file.Document().animations;
  const auto found =
      name.empty() ? animations.begin() : std::ranges::find(animations, name, &tinygltf::Animation::name);
  // Also catches a file without animations when no name was asked for, as begin and end are then
  // the same.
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
  // Read after the tracks, since the fallback is the length that AddChannel gathered. Keys ending
  // at 1.2 with a length of 1.5 hold their last value for 0.3 seconds; a shorter length leaves the
  // later keys unplayed.
  clip.Length = node.Get("length", clip.Length);
  if (clip.Length < 0) node["length"].Fail("a length can't be negative");
  return clip;
}

}  // namespace tandemere::engine
