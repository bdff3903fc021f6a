/*
 * Drives animator layers and parameters from inside controller states. The animator is passed into
 * each callback, and parameters are looked up by id from their authored name. Entering a state
 * clears a trigger or draws a number once, while the layer weight moves on every update.
 */
#include "client/Shell/Utility/AnimatorBehaviours.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Random.h"

namespace tandemere::client {

void ControlLayerWeight::Describe(Fields<ControlLayerWeight>& fields) {
  fields.Authored("layerNum", &ControlLayerWeight::layer_num_);
  fields.Authored("weightTarget", &ControlLayerWeight::weight_target_);
  fields.Authored("smoothTime", &ControlLayerWeight::smooth_time_);
}

void ControlLayerWeight::OnStateUpdate(Animator& animator, float seconds) {
  // The weight is read back from the animator each time, so only the spring's speed, velocity_,
  // has to last between updates.
  const float weight = animator.LayerWeight(layer_num_);
  animator.SetLayerWeight(layer_num_, SpringTowards(weight, weight_target_, velocity_, smooth_time_, seconds));
}

void ResetTrigger::OnStateEnter(Animator& animator) { animator.ResetTrigger(ParameterId(param_name_)); }

void SetRandomInt::Describe(Fields<SetRandomInt>& fields) {
  fields.Required("paramName", &SetRandomInt::param_name_);
  fields.Authored("minValue", &SetRandomInt::min_value_);
  fields.Authored("maxValue", &SetRandomInt::max_value_);
}

void SetRandomInt::OnStateEnter(Animator& animator) {
  animator.SetInt(ParameterId(param_name_), RandomRange(min_value_, max_value_));
}

}  // namespace tandemere::client
