#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Prelude.h"
#include "client/Session/SimBehaviours.h"
#include "platform/engine/animation/Animator.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::engine {
class ParticleSystem;
}  // namespace tandemere::engine

namespace tandemere::runner {
class SimAssets;
class SimCallbackDispatcher;
}  // namespace tandemere::runner

namespace tandemere::client {

/// Copies each blackboard value of its entity whose key is "Animator_X" to the parameter X of the view's avatar, or of
/// its first animator. A byte stands for a trigger, which the simulation fires by changing it.
class HFSMAnimatorSyncer : public EntityViewBehaviour {
 public:
  static constexpr std::string_view PREFIX = "Animator_";

  static void Describe(Fields<HFSMAnimatorSyncer>& fields);

  /// By the whole key. Nothing for a key without the prefix, and while the entity doesn't exist.
  std::optional<lockstep::FP> TryGetFP(std::string_view key) const;
  std::optional<int> TryGetInt(std::string_view key) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override { view_updated_.Reset(); }
  void OnEntityInstantiated(lockstep::SimGame& game) override;
  void OnEntityDestroyed(lockstep::SimGame& game) override;
  virtual void OnObservedGameUpdated();

 private:
  struct Parameter {
    lockstep::BlackboardValueType Type;
    std::string Key;
    ParameterId Hash;
    /// A trigger's byte when it was last looked at.
    std::optional<uint8_t> LastSeen;
  };

  Task<> FollowFromNextFrame();
  void CatchUp();
  Animator* FindAnimator() const;
  static void Apply(Parameter& parameter, const lockstep::BlackboardValue& value, Animator& animator);
  /// The predicted frame, unless `isPredicted` is off.
  const sim::Frame& ChosenFrame() const;
  std::optional<lockstep::BlackboardValue> Read(const sim::Frame& frame, std::string_view key) const;
  std::optional<lockstep::BlackboardValue> ReadParameter(std::string_view key) const;

  lockstep::AssetRef<lockstep::AIBlackboard> asset_;
  bool is_predicted_ = true;
  runner::SimAssets* sim_assets_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;

  std::vector<Parameter> parameters_;
  Subscription view_updated_;
};

/// An effect with a particle system whose texture sheet has a die's faces in order.
class DiceResultVFXInstance final : public VFXInstance {
 public:
  static void Describe(Fields<DiceResultVFXInstance>& fields) {
    fields.Inherit<VFXInstance>();
    fields.Required("resultParticleSystem", &DiceResultVFXInstance::result_particle_system_);
  }

  /// Makes the particles show that face, counted from 1, and hold it.
  void SetResult(int result) {
    TextureSheet& sheet = result_particle_system_->Settings.Sheet;
    sheet.FrameOverTime = Curve::Constant(0);
    sheet.StartFrame = static_cast<float>(result - 1) / static_cast<float>(sheet.TilesX * sheet.TilesY);
  }

 private:
  Handle<ParticleSystem> result_particle_system_;
};

/// Keeps particle systems at the moment that a map entity's state machine has reached in their state, so that every
/// device sees the same however late it joined. It starts only systems that have a start delay.
class ParticleSystemTimeSyncer final : public GameUpdateObserver {
 public:
  struct StateAndParticles {
    static void Describe(Fields<StateAndParticles>& fields);

    /// A state's label.
    std::string State;
    std::vector<Handle<ParticleSystem>> ParticleSystems;
  };

  static void Describe(Fields<ParticleSystemTimeSyncer>& fields);

  /// Brings a system to `seconds_in_state` into its state: one that hasn't started is run up to then and played, if its
  /// start delay at that moment is above 0; one that has started is set to that moment less the delay.
  static void Synchronise(ParticleSystem& system, float seconds_in_state);

 private:
  void OnStarted() override;
  void OnUpdate() override;

  /// The scene's object for the map entity.
  Handle<SceneObject> entity_prototype_;
  std::vector<StateAndParticles> states_;
  lockstep::EntityRef entity_;
};

/// Tells footfalls from the heights of two feet.
class PlayerFootstepDetector final : public Component {
 public:
  /// After whoever sets the ground position in the same frame.
  static constexpr int kOrder = 1;

  static void Describe(Fields<PlayerFootstepDetector>& fields) {
    fields.Authored("heightToTriggerFootstep", &PlayerFootstepDetector::height_to_trigger_footstep_);
    fields.Authored("heightToReleaseFootstep", &PlayerFootstepDetector::height_to_release_footstep_);
  }

  /// Both feet count as lifted. A null one is ignored.
  void Setup(SceneObject* left_foot, SceneObject* right_foot) { feet_ = {{{left_foot}, {right_foot}}}; }
  SceneObject* LeftFoot() const { return feet_[0].Transform; }
  /// What heights are measured from, in the world.
  void SetGroundPosition(Vec3 position) { ground_position_ = position; }

  /// With the foot's position in the world.
  Signal<Vec3> OnFootstep;

 private:
  struct Foot {
    Handle<SceneObject> Transform;
    bool IsPlanted = false;
  };

  void OnLate() override {
    for (Foot& foot : feet_) {
      if (foot.Transform) Check(foot);
    }
  }

  void Check(Foot& foot) {
    const Vec3 position = foot.Transform->Position();
    const float height = position.y - ground_position_.y;
    if (foot.IsPlanted) {
      foot.IsPlanted = height <= height_to_release_footstep_;
    } else if (height < height_to_trigger_footstep_) {
      foot.IsPlanted = true;
      OnFootstep.Raise(position);
    }
  }

  // The gap between the two keeps a foot from sounding twice in one step.
  float height_to_trigger_footstep_ = 0.025f;
  float height_to_release_footstep_ = 0.05f;
  Vec3 ground_position_{0};
  std::array<Foot, 2> feet_;
};

/// The effects of the player template.
class PlayerVFXEvents final : public Component {
 public:
  static void Describe(Fields<PlayerVFXEvents>& fields) { fields.Required("footstep", &PlayerVFXEvents::footstep_); }

  const VFXEventRef& Footstep() const { return footstep_; }

 private:
  VFXEventRef footstep_;
};

/// Keeps one of its object's children active, drawn at random. Devices don't agree on which, so it suits decoration.
class RandomChildPicker final : public Component {
 public:
  static void Describe(Fields<RandomChildPicker>& fields) { fields.Authored("pick", &RandomChildPicker::Pick); }

  /// Answers the child that it chose; null when there are none.
  SceneObject* RandomPick();
  void PickNone() { ShowOnly(nullptr); }

  /// Asks for one pick, in the next frame.
  bool Pick = false;

 private:
  void OnFrame() override;

  void ShowOnly(const SceneObject* chosen);
};

}  // namespace tandemere::client
