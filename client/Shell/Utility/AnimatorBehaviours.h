#pragma once

#include <string>

#include "client/Prelude.h"
#include "platform/engine/animation/AnimatorController.h"

// Behaviours for the states of animator controllers.
namespace tandemere::client {

/// Eases a layer's weight towards a target while its state plays.
class ControlLayerWeight final : public StateBehaviour {
 public:
  static void Describe(Fields<ControlLayerWeight>& fields);
  void OnStateUpdate(Animator& animator, float seconds) override;

 private:
  int layer_num_ = 1;
  float weight_target_ = 1;
  float smooth_time_ = 0.3f;
  float velocity_ = 0;
};

/// Clears a trigger when its state is entered.
class ResetTrigger final : public StateBehaviour {
 public:
  static void Describe(Fields<ResetTrigger>& fields) { fields.Required("paramName", &ResetTrigger::param_name_); }
  void OnStateEnter(Animator& animator) override;

 private:
  std::string param_name_;
};

/// Draws an integer parameter, from "minValue" up to but excluding "maxValue", when its state is entered.
class SetRandomInt final : public StateBehaviour {
 public:
  static void Describe(Fields<SetRandomInt>& fields);
  void OnStateEnter(Animator& animator) override;

 private:
  std::string param_name_;
  int min_value_ = 0;
  int max_value_ = 10;
};

}  // namespace tandemere::client
