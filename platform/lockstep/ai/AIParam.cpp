/*
 * Works out from content where a parameter's value comes from, and later fetches it from a
 * blackboard, the agent's config or a function asset. Loading sets `Source` together with the
 * `Key` or `Function` that fetching then relies on.
 */
#include "platform/lockstep/ai/AIParam.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/AIBlackboardComponent.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/FrameContext.h"

namespace tandemere::lockstep {

bool AIParamBase::LoadSource(const core::Node& node, AssetLoader& loader) {
  *this = {};
  // Plain values and objects with several members can't name a source, so the caller reads them as
  // constants.
  if (!node.IsObject() || node.Size() != 1) return false;
  const core::Node member = node.Members().front();
  if (member.Key() == "Function") {
    Source = AIParamSource::Function;
    loader.Read(member, Function);
    if (!Function.IsValid()) member.Fail("expected a function");
  } else if (member.Key() == "Blackboard" || member.Key() == "Config") {
    Source = member.Key() == "Config" ? AIParamSource::Config : AIParamSource::Blackboard;
    Key = member.AsText();
  }
  // `{"Integer": 3}` has one member but names no source, so `Source` is still `Value` and this
  // gives false.
  return Source != AIParamSource::Value;
}

BlackboardValue AIParamBase::Fetch(Frame& frame, EntityRef entity, const AIContext& context) const {
  if (Source == AIParamSource::Blackboard) return context.BlackboardOf(frame, entity).GetValue(frame, Key);
  // Only this source needs an agent in the context.
  if (Source == AIParamSource::Config) return frame.Asset(core::Require(context.Agent, "agent").Config).Get(Key);
  // Loading checked that the reference names a function, so this spares a search of the class hierarchy at every use.
  const AssetObject& function = core::Require(frame.Context().Assets.LookUp(Function.Id), "function");
  return static_cast<const AIFunction&>(function).Evaluate(frame, entity, context);
}

}  // namespace tandemere::lockstep
