/*
 * Runs the state machines of entities and supplies the decisions, functions and actions that
 * machine assets are built from. The systems prepare the blackboards, initialise the machines and
 * then update them tick by tick; the machines in turn call Decide, Execute and Update on the
 * pieces below. Those methods are const and keep nothing between calls: they read components and
 * parameters from the frame and leave their results in components, on a blackboard or in the
 * frame's RNG.
 */
#include "simulation/systems/machines/Machines.h"

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {
namespace {

/// Stops as soon as an action has taken the machines away, for example by destroying their entity.
template <class Visit>
void ForEachMachine(Frame& frame, const HFSMCompoundAgent& compound, const Visit& visit) {
  // The handle is copied because compound may dangle once a visit has removed the component. For
  // the same reason the count and the element are looked up again at each index instead of being
  // kept across visits.
  const auto machines = compound.Collection;
  for (int index = 0; index < std::ssize(frame.Elements(machines)); ++index) visit(frame.Resolve(machines)[index]);
}

}  // namespace

void HFSMAgentSystem::OnAdded(Frame& frame, EntityRef entity, HFSMAgent& agent) {
  if (const auto* initializer = frame.TryGet<AIBlackboardInitializerRef>(entity)) {
    frame.Add<AIBlackboardComponent>(entity);
    frame.Get<AIBlackboardComponent>(entity).Initialize(frame, frame.Asset(*initializer));
  }
  HFSMManager::Init(frame, agent, entity);
}

void HFSMAgentSystem::Update(Frame& frame, EntityRef entity, HFSMAgent& agent) {
  HFSMManager::Update(frame, frame.DeltaTime, agent, entity);
}

void HFSMCompoundAgentSystem::OnAdded(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) {
  ForEachMachine(frame, compound, [&](HFSMAgentData& machine) {
    // A machine without an initializer is started too, just with no blackboard values of its own.
    if (machine.Initializer.IsValid()) machine.Blackboard.Initialize(frame, frame.Asset(machine.Initializer));
    HFSMManager::Init(frame, machine.Agent, entity);
  });
}

void HFSMCompoundAgentSystem::Update(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) {
  ForEachMachine(frame, compound, [&](HFSMAgentData& machine) {
    HFSMManager::Update(frame, frame.DeltaTime, machine.Agent, entity, machine.GetContext());
  });
}

using AIParamCharacterMovementState = AIParam<CharacterMovementState>;

// Hangs a transition on a parameter, for example on the Boolean that a blackboard holds under some
// key.
class BoolDecision final : public HFSMDecision {
 public:
  AIParam<bool> Value;
  TD_RECORD(BoolDecision, Value)

  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext& context) const override {
    return Value.Resolve(frame, entity, context);
  }
};

/// True while the body's path points more than about 5.7 degrees below the horizontal.
class IsFallingDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override {
    // Both vectors are normalised, so the dot product is the cosine of the angle between path and
    // gravity, and speed doesn't count. With gravity straight down, a velocity of (3, -1, 0) gives
    // about 0.32 and is a fall; (3, -0.2, 0) gives about 0.07 and is not, as on a gentle slope.
    const FPVector3 path = frame.Get<PhysicsBody3D>(entity).Velocity.Normalized();
    return FPVector3::Dot(path, Physics3D::Gravity(frame).Normalized()) >= 0.1_fp;
  }
};

/// True on the ground, for a few ticks after leaving it, and at any height while kinematic.
class IsGroundedDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override {
    if (frame.Get<EffectiveContact>(entity).Valid) return true;
    if (IsFlagSet(frame.Get<CharacterFlagsSet>(entity).Flags, CharacterFlags::Kinematic)) return true;
    // The subtraction is done in 64 bits, so a stored frame far below zero can't overflow it. With
    // a timeout of 3 and the last contact in frame 100, frame 103 still counts as grounded and
    // frame 104 doesn't.
    const int64_t ticks_aloft = int64_t{frame.Number} - frame.Get<EffectiveContactFrame>(entity).Value;
    return ticks_aloft <= frame.Asset(frame.Get<CharacterPhysicsDataRef>(entity)).EffectiveContactTimeout;
  }
};

class IsJumpInputPressedDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override {
    return frame.Get<CharacterPhysicsInput>(entity).JumpButton;
  }
};

/// True while the stick is pushed and no flag holds the character.
class IsMovingDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override {
    using enum CharacterFlags;
    const CharacterFlags flags = frame.Get<CharacterFlagsSet>(entity).Flags;
    // Clearing the three flags changes nothing exactly when none of them was set. A character with
    // just Kinematic set is left with no flags, which differs from before, so it is held.
    const bool unheld = ClearFlag(flags, MovementDisabled | RotationDisabled | Kinematic) == flags;
    return unheld && frame.Get<CharacterPhysicsInput>(entity).JoystickDirection != FPVector2::Zero();
  }
};

/// The speed that the stick asks for, in units a second.
class GetCharacterPhysicsInputSpeed final : public AIFunctionOf<FP> {
 public:
  FP Execute(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override {
    // This is the wished speed, not the body's: a stick pushed halfway with a MovementSpeed of 5
    // gives 2.5, even against a wall. The flags that IsMovingDecision checks play no part here.
    return frame.Get<CharacterPhysicsInput>(entity).JoystickDirection.Magnitude() *
           frame.Asset(frame.Get<CharacterPhysicsDataRef>(entity)).MovementSpeed;
  }
};

class GetFrameNumber final : public AIFunctionOf<int32_t> {
 public:
  int32_t Execute(lockstep::Frame& frame, EntityRef, const AIContext&) const override { return frame.Number; }
};

/// From `Min` up to but excluding `Max`. Each use draws from the frame's `RNG`.
class RandomIntFunction final : public AIFunctionOf<int32_t> {
 public:
  // Limits that an asset leaves out allow everything from INT32_MIN to INT32_MAX - 1.
  AIParam<int32_t> Min = INT32_MIN;
  AIParam<int32_t> Max = INT32_MAX;
  TD_RECORD(RandomIntFunction, Min, Max)

  int32_t Execute(lockstep::Frame& frame, EntityRef entity, const AIContext& context) const override {
    // The limits may draw too, so their order is spelled out.
    const int32_t min = Min.Resolve(frame, entity, context);
    // C++ leaves the evaluation order of function arguments open, so resolving both limits inside
    // the call to Next could swap their draws.
    const int32_t max = Max.Resolve(frame, entity, context);
    // The generator belongs to the frame, so simulating the same frame again gives the same
    // number. Another source of randomness would make the runs diverge.
    return frame.RNG.Next(min, max);
  }
};

/// Publishes an animator state on the entity's own blackboard, whichever machine runs it.
class SetBlackboardAnimatorState : public AIAction {
 public:
  std::string FrameKey;
  AIParam<int32_t> FrameValue;
  std::string LayerKey;
  AIParam<int32_t> LayerValue;

  // Final, so that a subclass adds its own state through SetAnimatorState and can't skip the frame
  // and layer, which are written first.
  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext& context) const final {
    const auto& blackboard = frame.Get<AIBlackboardComponent>(entity);
    blackboard.Set(frame, FrameKey, FrameValue.Resolve(frame, entity, context));
    blackboard.Set(frame, LayerKey, LayerValue.Resolve(frame, entity, context));
    SetAnimatorState(frame, entity, context, blackboard);
  }

 private:
  virtual void SetAnimatorState(lockstep::Frame& frame, EntityRef entity, const AIContext& context,
                                const AIBlackboardComponent& blackboard) const = 0;
};

class SetBlackboardCharacterMovementState final : public SetBlackboardAnimatorState {
 public:
  std::string Key;
  AIParamCharacterMovementState Value;
  // The inherited fields are listed as well, because the base class declares no record of its own.
  TD_RECORD(SetBlackboardCharacterMovementState, FrameKey, FrameValue, LayerKey, LayerValue, Key, Value)

 private:
  void SetAnimatorState(lockstep::Frame& frame, EntityRef entity, const AIContext& context,
                        const AIBlackboardComponent& blackboard) const override {
    blackboard.Set(frame, Key, Value.Resolve(frame, entity, context));
  }
};

/// Writes to the entity's own blackboard, whichever machine runs it.
class SetBlackboardFP final : public AIAction {
 public:
  std::string Key;
  AIParam<FP> Value;
  TD_RECORD(SetBlackboardFP, Key, Value)

  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext& context) const override {
    frame.Get<AIBlackboardComponent>(entity).Set(frame, Key, Value.Resolve(frame, entity, context));
  }
};

class SetColliderActiveAction final : public AIAction {
 public:
  AIParam<bool> Value;
  TD_RECORD(SetColliderActiveAction, Value)

  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext& context) const override {
    // The component stays on the entity, so a later state can switch the collider on again.
    frame.Get<PhysicsCollider3D>(entity).Enabled = Value.Resolve(frame, entity, context);
  }
};

// Makes the classes known to the schema, so that assets can name them in their "class" entries. A
// new decision, function or action has to be added here too.
void RegisterMachineVocabulary(Schema& schema) {
  schema.AddAsset<BoolDecision>();
  schema.AddAsset<IsFallingDecision>();
  schema.AddAsset<IsGroundedDecision>();
  schema.AddAsset<IsJumpInputPressedDecision>();
  schema.AddAsset<IsMovingDecision>();

  schema.AddAsset<GetCharacterPhysicsInputSpeed>();
  schema.AddAsset<GetFrameNumber>();
  schema.AddAsset<RandomIntFunction>();

  schema.AddAsset<SetBlackboardCharacterMovementState>();
  schema.AddAsset<SetBlackboardFP>();
  schema.AddAsset<SetColliderActiveAction>();
}

}  // namespace tandemere::sim
