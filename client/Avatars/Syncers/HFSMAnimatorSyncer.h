#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/Session/EntityViewBehaviour.h"
#include "platform/engine/animation/Animator.h"
#include "platform/lockstep/ai/AIAssetRefs.h"
#include "platform/lockstep/ai/BlackboardValue.h"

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

}  // namespace tandemere::client
