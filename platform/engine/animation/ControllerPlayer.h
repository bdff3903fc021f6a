#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/engine/animation/AnimatorController.h"

namespace tandemere::engine {

class PoseBinding;

/// One animator's run of a controller: its parameter values and the states that each layer is in.
class ControllerPlayer {
 public:
  explicit ControllerPlayer(std::shared_ptr<const AnimatorController> controller);

  /// Does nothing unless the controller has such a parameter of that type.
  void Set(ParameterId id, ParameterType type, double value);
  /// 0 for an unknown parameter.
  double Get(ParameterId id) const;

  /// These three throw for a layer that the controller doesn't have.
  const std::string& CurrentState(int layer) const;
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Takes at most one transition in each layer, then plays on.
  void Step(const core::Handle<Animator>& animator, float seconds);
  void BindClips(PoseBinding& binding) const;
  /// Lays every layer over a pose.
  void Sample(const PoseBinding& binding, PoseBlend& blend, Pose& pose) const;

 private:
  using State = AnimatorController::State;
  using Transition = AnimatorController::Transition;

  /// A state that is playing, fading in over the ones before it.
  struct Visit {
    size_t State = 0;
    /// How many times it has played through.
    double Cycles = 0;
    double Seconds = 0;
    float FadeSeconds = 0;

    float Fade() const { return Seconds >= FadeSeconds ? 1 : static_cast<float>(Seconds) / FadeSeconds; }
  };

  struct Layer {
    const AnimatorController::Layer* Data = nullptr;
    LayerSettings Settings;
    /// Oldest first; empty until the first step.
    std::vector<Visit> Visits;
    /// By state.
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> Behaviours;
  };

  /// The two motions that a state's blend parameter lies between; `Mix` is the share of the second.
  struct MotionPair {
    const AnimatorController::Motion& First;
    const AnimatorController::Motion& Second;
    float Mix;
  };

  size_t CheckedLayer(int layer) const;
  const Transition* ChooseTransition(const Layer& layer) const;
  bool IsOpen(const Transition& transition, const Visit& from) const;
  bool IsTrigger(const AnimatorController::Condition& condition) const;
  void Enter(const core::Handle<Animator>& animator, Layer& layer, const Transition& transition);
  void PlayOn(const core::Handle<Animator>& animator, Layer& layer, float seconds);
  MotionPair MotionsOf(const State& state) const;
  float CycleSeconds(const State& state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;
  std::vector<Layer> layers_;
  bool stepping_ = false;
};

}  // namespace tandemere::engine
