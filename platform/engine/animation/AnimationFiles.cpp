#include "platform/engine/animation/AnimationFiles.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Format.h"
#include "platform/engine/animation/StateBehaviours.h"

namespace tandemere::engine {
namespace {

using core::Node;
using Comparison = AnimatorController::Comparison;

/// Even a timeline of one still pose lasts a frame.
constexpr double kShortestTimeline = 1.0 / 60;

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
  if (value < 0) node[key].Fail("must not be negative");
  return value;
}

float ReadSpeed(const Node& node) {
  const float speed = node.Get("speed", 1.0f);
  if (speed <= 0) node["speed"].Fail("must be above 0");
  return speed;
}

std::shared_ptr<const AnimationClip> ReadClip(const Node& node, const FieldContext& context) {
  return std::static_pointer_cast<const AnimationClip>(context.LoadAsset(node, typeid(AnimationClip)));
}

BodyMask ReadMask(const Node& node, const FieldContext& context) {
  BodyMask mask = BodyMask::Everything();
  if (node.Has("mask")) ReadField(node["mask"], mask, context);
  return mask;
}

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
    const std::vector<Node> states = node["states"].Members();
    if (states.empty()) node["states"].Fail("a layer needs a state");
    for (const Node& state : states) layer.States.push_back(ReadState(state, states));
    for (const Node& item : ListAt(node, "fromAnyState")) layer.FromAnyState.push_back(ReadTransition(item, states));
    return layer;
  }

  AnimatorController::State ReadState(const Node& node, const std::vector<Node>& states) const {
    node.AllowOnly({"clip", "speed", "blend", "clips", "transitions", "behaviours"});
    AnimatorController::State state{node.Key()};
    if (node.Has("blend") || node.Has("clips")) {
      if (node.Has("clip")) node.Fail("a state has either a clip or a blend");
      state.BlendParameter = FindParameter(node["blend"].AsText(), node["blend"]);
      state.Motions = ReadBlend(node["clips"], ReadSpeed(node));
    } else if (node.Has("clip")) {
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
      if (!motions.empty() && threshold <= motions.back().Threshold) item["at"].Fail("must be above the one before");
      motions.push_back({ReadClip(item["clip"], context_), threshold, ReadSpeed(item) * speed});
    }
    return motions;
  }

  AnimatorController::Transition ReadTransition(const Node& node, const std::vector<Node>& states) const {
    node.AllowOnly({"to", "when", "exitTime", "fade"});
    const auto destination = std::ranges::find(states, node["to"].AsText(), &Node::Key);
    if (destination == states.end()) node["to"].Fail("there is no such state");

    AnimatorController::Transition transition{static_cast<size_t>(destination - states.begin())};
    for (const Node& condition : ListAt(node, "when")) transition.Conditions.push_back(ReadCondition(condition));
    transition.ExitTime = NotNegative(node, "exitTime", transition.Conditions.empty() ? 1 : 0);
    transition.FadeSeconds = NotNegative(node, "fade", 0);
    return transition;
  }

  /// "Visible", "!Visible" or "Speed > 0.1".
  AnimatorController::Condition ReadCondition(const Node& node) const {
    const std::string_view text = node.AsText();
    for (const auto& [sign, test] : kComparisonSigns) {
      const size_t at = text.find(sign);
      if (at == std::string_view::npos) continue;
      const size_t parameter = FindParameter(text.substr(0, at), node);
      double value = 0;
      const char* end = text.data() + text.size();
      const auto parsed = std::from_chars(text.data() + at + sign.size(), end, value);
      if (parsed.ec != std::errc() || parsed.ptr != end) node.Fail("a comparison ends in a number");
      // Rounded as the parameter's values are, so that 0.1 is not above 0.1.
      if (controller_.Parameters[parameter].Type == ParameterType::Float) value = static_cast<float>(value);
      return {parameter, test, value};
    }
    if (text.starts_with('!')) return {FindParameter(text.substr(1), node), Comparison::Equal};
    return {FindParameter(text, node), Comparison::NotEqual};
  }

  size_t FindParameter(std::string_view name, const Node& where) const {
    const std::optional<size_t> index = controller_.FindParameter(ParameterId(name));
    if (!index) where.Fail(core::Format("there is no parameter \"{0}\"", name));
    return *index;
  }

  const FieldContext& context_;
  const StateBehaviours& behaviours_;
  AnimatorController controller_;
};

Timeline::Placement ReadPlacement(const Node& node, double default_start, const FieldContext& context) {
  if (node.IsText()) {
    const auto clip = ReadClip(node, context);
    return {clip, default_start, default_start + clip->Length};
  }
  node.AllowOnly({"clip", "start", "duration", "offset", "speed"});
  Timeline::Placement placement{ReadClip(node["clip"], context), node.Get("start", default_start)};
  placement.Offset = NotNegative(node, "offset", 0);
  placement.Speed = ReadSpeed(node);
  const double rest_of_clip = std::max(0.0, placement.Clip->Length - placement.Offset) / placement.Speed;
  placement.End = placement.Start + NotNegative(node, "duration", static_cast<float>(rest_of_clip));
  return placement;
}

Timeline::Track ReadTrack(const Node& node, const FieldContext& context) {
  node.AllowOnly({"clips", "mask", "fade"});
  Timeline::Track track{node.Key(), {}, ReadMask(node, context), NotNegative(node, "fade", 0)};
  for (const Node& item : ListAt(node, "clips")) {
    const Timeline::Placement before = track.Clips.empty() ? Timeline::Placement{} : track.Clips.back();
    track.Clips.push_back(ReadPlacement(item, before.End, context));
    if (track.Clips.back().Start < before.Start) item.Fail("clips must be in order of their starts, from 0");
  }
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
  for (const Node& cue : ListAt(node, "signals")) {
    const double time = cue.At(0).AsDouble();
    if (time < (timeline.Cues.empty() ? 0 : timeline.Cues.back().Time)) cue.Fail("signal times must ascend from 0");
    timeline.Cues.push_back({time, cue.At(1).AsText()});
    end = std::max(end, time);
  }
  timeline.Duration = std::max(node.Get("duration", end), kShortestTimeline);
  return timeline;
}

StateBehaviourFactory StateBehaviours::Read(const Node& node, const FieldContext& context) const {
  AuthoredRecord record({&node, 1}, context);
  const Node type = *record.Take("type", true);
  const auto reader = readers_.find(type.AsText());
  if (reader == readers_.end()) type.Fail("there is no such state behaviour");
  StateBehaviourFactory factory = reader->second(record);
  record.RefuseUnknownFields();
  return factory;
}

}  // namespace tandemere::engine
