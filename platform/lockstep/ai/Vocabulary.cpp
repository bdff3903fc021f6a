// The decisions and actions that every game's machines need.

#include <algorithm>

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

// Takes its transition at the first update that reaches it, after the state's update actions have
// run once.
class AlwaysDecision final : public HFSMDecision {
 public:
  bool Decide(Frame&, EntityRef, const AIContext&) const override { return true; }
};

// Resolves its reference once in `Loaded`, which has to run before `Decide` follows the pointer.
class NotDecision final : public HFSMDecision {
 public:
  AssetRef<HFSMDecision> Decision;
  TD_RECORD(NotDecision, Decision)

  void Loaded(const AssetDatabase& assets) override { decision_ = &assets.Get(Decision); }
  bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const override {
    return !decision_->Decide(frame, entity, context);
  }

 private:
  const HFSMDecision* decision_ = nullptr;
};

/// Asks several decisions in order, and only until the answer is known.
class CompoundDecision : public HFSMDecision {
 public:
  std::vector<AssetRef<HFSMDecision>> Decisions;
  TD_RECORD(CompoundDecision, Decisions)

  void Loaded(const AssetDatabase& assets) override {
    // Keeps the authored order, so a cheap decision listed first can spare the later ones.
    for (const AssetRef<HFSMDecision> decision : Decisions) decisions_.push_back(&assets.Get(decision));
  }

 protected:
  // Stops at the first decision that gives `answer`. With an empty list there is none, so the
  // result is false.
  bool AnyAnswers(bool answer, Frame& frame, EntityRef entity, const AIContext& context) const {
    return std::ranges::any_of(
        decisions_, [&](const HFSMDecision* decision) { return decision->Decide(frame, entity, context) == answer; });
  }

 private:
  std::vector<const HFSMDecision*> decisions_;
};

// Holds when no decision answers false, and therefore also for an empty list.
class AndDecision final : public CompoundDecision {
 public:
  bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const override {
    return !AnyAnswers(false, frame, entity, context);
  }
};

// Holds as soon as one decision answers true, so an empty list never does.
class OrDecision final : public CompoundDecision {
 public:
  bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const override {
    return AnyAnswers(true, frame, entity, context);
  }
};

/// True once the state that owns the transition has been active for `Seconds`.
class TimeInStateDecision final : public HFSMDecision {
 public:
  AIParam<FP> Seconds;
  TD_RECORD(TimeInStateDecision, Seconds)

  bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const override {
    // `ChooseTarget` sets the time to that of the transition's owner, and compound decisions pass
    // the context on unchanged. Equality counts: in steps of 0.25, a `Seconds` of 0.5 holds at the
    // second update.
    return context.TimeInState >= Seconds.Resolve(frame, entity, context);
  }
};

/// Writes a value of any type to the machine's blackboard.
class SetValueAction final : public AIAction {
 public:
  std::string Key;
  AIParam<BlackboardValue> Value;
  TD_RECORD(SetValueAction, Key, Value)

  void Update(Frame& frame, EntityRef entity, const AIContext& context) const override {
    // The value is resolved before it is written, so it may be computed from the old value under
    // the same key.
    context.BlackboardOf(frame, entity).SetValue(frame, Key, Value.Resolve(frame, entity, context));
  }
};

// The decisions and the action below are defined in this source file, so other files can't name
// them to register them. A class added here needs its own line in this function.
void HFSMManager::RegisterAssets(Schema& schema) {
  schema.AddAsset<AIAction>();
  schema.AddAsset<AIBlackboard>();
  schema.AddAsset<AIBlackboardInitializer>();
  schema.AddAsset<AIConfig>();
  schema.AddAsset<AIFunction>();
  schema.AddAsset<HFSMDecision>();
  schema.AddAsset<HFSMRoot>();
  schema.AddAsset<HFSMState>();

  schema.AddAsset<AlwaysDecision>();
  schema.AddAsset<AndDecision>();
  schema.AddAsset<NotDecision>();
  schema.AddAsset<OrDecision>();
  schema.AddAsset<SetValueAction>();
  schema.AddAsset<TimeInStateDecision>();
}

}  // namespace tandemere::lockstep
