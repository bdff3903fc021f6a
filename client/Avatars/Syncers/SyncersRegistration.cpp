/*
 * Makes the syncer components known to the engine, along with a small event target whose class is
 * visible in this unit alone and so reaches the engine through the registration below.
 */
#include "client/Avatars/Syncers/DiceResultVFXInstance.h"
#include "client/Avatars/Syncers/HFSMAnimatorSyncer.h"
#include "client/Avatars/Syncers/ParticleSystemTimeSyncer.h"
#include "client/Avatars/Syncers/PlayerFootstepDetector.h"
#include "client/Avatars/Syncers/RandomChildPicker.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

/// Lets a blackboard observer show and hide this object by a boolean value.
class BlackboardObserverCallbackUtils final : public Component, public EventTarget {
  void ListMethods(Methods& methods) override {
    // The string is independent of the C++ name: renaming the method leaves it as it is, while
    // changing the string changes what events must ask for.
    methods.Add("SetActiveFromBlackboard", this, &BlackboardObserverCallbackUtils::SetActiveFromBlackboard);
  }

  void SetActiveFromBlackboard(bool value) { Object().SetActive(value); }
};

}  // namespace

void RegisterSyncers(Engine& engine) {
  engine.Register<HFSMAnimatorSyncer, ParticleSystemTimeSyncer, BlackboardObserverCallbackUtils>();
  engine.Register<PlayerFootstepDetector, PlayerVFXEvents, DiceResultVFXInstance, RandomChildPicker>();
}

}  // namespace tandemere::client
