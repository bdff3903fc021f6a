/*
 * Runs a layered state machine for one animator and turns its states into weighted clips.
 * Parameter values open transitions, Step enters states and moves them forward in time, and Sample
 * lays the outcome over a pose, layer by layer. Each layer keeps its visits oldest first, with
 * newer ones fading in over older ones. The controller is shared and never changed here; values,
 * visits, layer settings and behaviours belong to this player. Clips must be bound with BindClips
 * before Sample uses them.
 */
#include "platform/engine/animation/ControllerPlayer.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/animation/PoseBinding.h"

namespace tandemere::engine {
namespace {

/// Transitions may interrupt one another. Beyond this many at once the oldest state, by then the faintest, is dropped.
constexpr size_t kMaxVisits = 4;

bool Compare(double value, AnimatorController::Comparison test, double other) {
  using enum AnimatorController::Comparison;
  switch (test) {
    case Equal: return value == other;
    case NotEqual: return value != other;
    case Less: return value < other;
    case LessOrEqual: return value <= other;
    case Greater: return value > other;
    case GreaterOrEqual: return value >= other;
  }
  return false;
}

}  // namespace

// The values are sized from the member `controller_`, which is declared first and so is already
// set; the argument has been moved from. Each parameter starts at 0.
ControllerPlayer::ControllerPlayer(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), values_(controller_->Parameters.size()) {
  for (const AnimatorController::Layer& data : controller_->Layers) {
    Layer& layer = layers_.emplace_back(Layer{&data, data.Settings});
    // Enter makes room before it goes past this number, so adding a visit doesn't reallocate.
    layer.Visits.reserve(kMaxVisits);
    for (const State& state : data.States) {
      // A state without behaviours still gets its empty list, so that a state's index fits both
      // this list and the controller's states.
      auto& behaviours = layer.Behaviours.emplace_back();
      for (const StateBehaviourFactory& make : state.Behaviours) behaviours.push_back(make());
    }
  }
}

void ControllerPlayer::Set(ParameterId id, ParameterType type, double value) {
  const auto index = controller_->FindParameter(id);
  // A parameter's index in the controller is also its index in `values_`, and conditions and blend
  // parameters use it too.
  if (index && controller_->Parameters[*index].Type == type) values_[*index] = value;
}

double ControllerPlayer::Get(ParameterId id) const {
  const auto index = controller_->FindParameter(id);
  return index ? values_[*index] : 0;
}

const std::string& ControllerPlayer::CurrentState(int index) const {
  const Layer& layer = layers_[CheckedLayer(index)];
  // The front is the oldest state still showing, so during a fade this names the state being left,
  // not the one coming in. Before the first step it is the layer's first state.
  return layer.Data->States[layer.Visits.empty() ? 0 : layer.Visits.front().State].Name;
}

float ControllerPlayer::LayerWeight(int layer) const { return layers_[CheckedLayer(layer)].Settings.Weight; }

void ControllerPlayer::SetLayerWeight(int layer, float weight) {
  layers_[CheckedLayer(layer)].Settings.Weight = weight;
}

size_t ControllerPlayer::CheckedLayer(int layer) const {
  if (layer < 0 || layer >= std::ssize(layers_)) {
    throw core::OutOfRangeError(core::Format("The controller has no layer {0}.", layer));
  }
  return static_cast<size_t>(layer);
}

void ControllerPlayer::Step(const core::Handle<Animator>& animator, float seconds) {
  // A behaviour may have its animator evaluated; that must not change the states in the middle of this step.
  if (std::exchange(stepping_, true)) return;
  for (Layer& layer : layers_) {
    // ChooseTransition reads the newest visit, so the layer has to have one by then. The state
    // entered here can already be left again on the next line.
    if (layer.Visits.empty()) Enter(animator, layer, Transition{});
    if (const Transition* transition = ChooseTransition(layer)) Enter(animator, layer, *transition);
    PlayOn(animator, layer, seconds);
  }
  stepping_ = false;
}

const ControllerPlayer::Transition* ControllerPlayer::ChooseTransition(const Layer& layer) const {
  // Transitions start from the newest state even while it is still fading in, which is how one can
  // interrupt another. Those from any state are tried first, and within a list the first open one
  // wins.
  const Visit& newest = layer.Visits.back();
  for (const Transition& transition : layer.Data->FromAnyState) {
    if (!IsOpen(transition, newest)) continue;
    // Conditions that stay true would restart their state at every step; a trigger restarts it once.
    const auto is_trigger = [this](const auto& condition) { return IsTrigger(condition); };
    if (transition.Destination != newest.State || std::ranges::any_of(transition.Conditions, is_trigger)) {
      return &transition;
    }
  }
  for (const Transition& transition : layer.Data->States[newest.State].Transitions) {
    if (IsOpen(transition, newest)) return &transition;
  }
  return nullptr;
}

bool ControllerPlayer::IsOpen(const Transition& transition, const Visit& from) const {
  const auto holds = [this](const auto& condition) {
    return Compare(values_[condition.Parameter], condition.Test, condition.Value);
  };
  // Cycles don't wrap, so an exit time of 1.5 opens halfway through the second pass and stays
  // open. A transition without conditions opens on time alone.
  return from.Cycles >= transition.ExitTime && std::ranges::all_of(transition.Conditions, holds);
}

bool ControllerPlayer::IsTrigger(const AnimatorController::Condition& condition) const {
  return controller_->Parameters[condition.Parameter].Type == ParameterType::Trigger;
}

void ControllerPlayer::Enter(const core::Handle<Animator>& animator, Layer& layer, const Transition& transition) {
  // Taking a transition uses up its triggers. Layers share the values, so a later layer in the
  // same step no longer sees them set. Clearing comes before the hooks, so a trigger that a hook
  // sets is kept.
  for (const auto& condition : transition.Conditions) {
    if (IsTrigger(condition)) values_[condition.Parameter] = 0;
  }
  // A state that doesn't fade in covers everything older at once.
  if (transition.FadeSeconds == 0) layer.Visits.clear();
  if (layer.Visits.size() == kMaxVisits) {
    layer.Visits.erase(layer.Visits.begin());
    // The visit that is now oldest has nothing left to fade over. Making it full keeps the layer's
    // weights adding up to 1; otherwise the pose beneath would show through.
    layer.Visits.front().FadeSeconds = 0;
  }
  layer.Visits.push_back({.State = transition.Destination, .FadeSeconds = transition.FadeSeconds});
  for (const auto& behaviour : layer.Behaviours[transition.Destination]) {
    if (animator) core::Guarded([&] { behaviour->OnStateEnter(*animator); });
  }
}

void ControllerPlayer::PlayOn(const core::Handle<Animator>& animator, Layer& layer, float seconds) {
  // Ends up as the index of the newest visit that has faded in fully; whatever is older can't be
  // seen. With fades of 1, 0.4, 1 and 0.3 it is 2, and the first two visits go.
  size_t hidden = 0;
  for (size_t i = 0; i < layer.Visits.size(); ++i) {
    Visit& visit = layer.Visits[i];
    visit.Seconds += seconds;
    // Progress is counted in cycles, so a blend parameter that changes the cycle's length changes
    // the pace without making the state jump.
    visit.Cycles += seconds / CycleSeconds(layer.Data->States[visit.State]);
    if (visit.Fade() == 1) hidden = i;
  }
  layer.Visits.erase(layer.Visits.begin(), layer.Visits.begin() + hidden);

  // States that are fading out get updates too. A hook that leads back into Step returns at once
  // there, so this list doesn't change during the loop.
  for (const Visit& visit : layer.Visits) {
    for (const auto& behaviour : layer.Behaviours[visit.State]) {
      if (animator) core::Guarded([&] { behaviour->OnStateUpdate(*animator, seconds); });
    }
  }
}

ControllerPlayer::MotionPair ControllerPlayer::MotionsOf(const State& state) const {
  const auto& motions = state.Motions;
  const float value = state.BlendParameter ? static_cast<float>(values_[*state.BlendParameter]) : 0;
  // Needs at least one motion, with thresholds in ascending order. For thresholds 0, 2 and 6 and a
  // value of 3, the pair is 2 and 6 and the mix (3 - 2) / (6 - 2) = 0.25. Outside the range one
  // motion fills both places. The upper threshold is strictly greater than the value, so the
  // divisor can't be 0.
  const auto above = std::ranges::upper_bound(motions, value, {}, &AnimatorController::Motion::Threshold);
  if (above == motions.begin()) return {motions.front(), motions.front(), 0};
  if (above == motions.end()) return {motions.back(), motions.back(), 0};
  const auto below = above - 1;
  return {*below, *above, (value - below->Threshold) / (above->Threshold - below->Threshold)};
}

/// Blended clips share one cycle, so that their footfalls stay together. A state with no length counts as one second.
float ControllerPlayer::CycleSeconds(const State& state) const {
  if (state.Motions.empty()) return 1;
  const auto [first, second, mix] = MotionsOf(state);
  // A clip of 1.2 seconds at speed 1 and one of 0.8 seconds at speed 2 last 1.2 and 0.4 seconds;
  // mixed evenly, the cycle takes 0.8.
  const float seconds = glm::mix(first.Clip->Length / first.Speed, second.Clip->Length / second.Speed, mix);
  return seconds > 0 ? seconds : 1;
}

// Covers the clips of every state, including ones not yet entered, because AddClip looks a clip up
// among those already bound.
void ControllerPlayer::BindClips(PoseBinding& binding) const {
  for (const AnimatorController::Layer& layer : controller_->Layers) {
    for (const State& state : layer.States) {
      for (const AnimatorController::Motion& motion : state.Motions) binding.Bind(motion.Clip);
    }
  }
}

void ControllerPlayer::Sample(const PoseBinding& binding, PoseBlend& blend, Pose& pose) const {
  for (const Layer& layer : layers_) {
    blend.Begin(binding.Slots(), layer.Settings);
    // The share of the layer that newer states leave free. Going from newest to oldest, fades of
    // 0.5, 0.5 and 1 give weights of 0.5, 0.25 and 0.25.
    float uncovered = 1;
    for (const Visit& visit : layer.Visits | std::views::reverse) {
      const float weight = uncovered * visit.Fade();
      uncovered -= weight;
      const State& state = layer.Data->States[visit.State];
      // The state has already taken its share, so without motions it lets the pose beneath show
      // through by that much.
      if (state.Motions.empty()) continue;
      const auto [first, second, mix] = MotionsOf(state);
      // Both clips are sampled at the same fraction of their own length. Speed is absent here
      // because it already went into how fast the cycles advance.
      binding.AddClip(blend, *first.Clip, visit.Cycles * first.Clip->Length, weight * (1 - mix));
      binding.AddClip(blend, *second.Clip, visit.Cycles * second.Clip->Length, weight * mix);
    }
    blend.ApplyTo(pose);
  }
}

}  // namespace tandemere::engine
