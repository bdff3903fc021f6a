#pragma once

#include "platform/lockstep/ai/AIAssetRefs.h"
#include "platform/lockstep/ai/AIContext.h"
#include "platform/lockstep/ai/BlackboardValue.h"
#include "platform/lockstep/assets/AssetObject.h"

// The three kinds of asset from which state machines are put together. A game derives its own from them and registers
// each with `Schema::AddAsset`. They are shared by all agents and frames, so they keep no state.
namespace tandemere::lockstep {

/// Guards a transition.
class HFSMDecision : public AssetObject {
 public:
  virtual bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

/// Runs when a state is entered, updated or left.
class AIAction : public AssetObject {
 public:
  virtual void Update(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

/// Computes a parameter. Derive from `AIFunctionOf`.
class AIFunction : public AssetObject {
 public:
  virtual BlackboardValue Evaluate(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

template <class T>
class AIFunctionOf : public AIFunction {
 public:
  virtual T Execute(Frame& frame, EntityRef entity, const AIContext& context) const = 0;

  BlackboardValue Evaluate(Frame& frame, EntityRef entity, const AIContext& context) const final {
    return BlackboardValue::Of(Execute(frame, entity, context));
  }
};

}  // namespace tandemere::lockstep
