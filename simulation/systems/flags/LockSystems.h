#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Keeps a character locked while it has the marker `T`. A lock is a flag and not a count, so whenever something else
/// has changed the flags, each marker that is still there sets its own again.
template <ILockCharacterComponent T>
class LockCharacterSystem : public System,
                            public ISignalOnComponentAdded<T>,
                            public ISignalOnComponentRemoved<T>,
                            public ISignalOnCharacterFlagsRefreshed {
  void OnAdded(Frame& frame, EntityRef entity, T&) override {
    if (!frame.DestroyPending(entity)) (frame.Get<CharacterFlagsSet>(entity).*kLock)(frame, entity, true, Id(frame));
  }

  void OnRemoved(Frame& frame, EntityRef entity, T&) override {
    if (!frame.DestroyPending(entity)) (frame.Get<CharacterFlagsSet>(entity).*kUnlock)(frame, entity, true, Id(frame));
  }

  void OnCharacterFlagsRefreshed(Frame& frame, EntityRef entity, CharacterFlags, int component_index) override {
    if (!frame.Has<T>(entity) || component_index == Id(frame)) return;
    // Without a signal, or two markers would answer each other for ever.
    (frame.Get<CharacterFlagsSet>(entity).*kLock)(frame, entity, false, CharacterFlagsSet::kNoComponent);
  }

  static int Id(const Frame& frame) { return frame.ComponentTypeId<T>(); }

  static constexpr auto kLock =
      T::LockKinematic ? &CharacterFlagsSet::LockCharacterKinematic : &CharacterFlagsSet::LockCharacter;
  static constexpr auto kUnlock =
      T::LockKinematic ? &CharacterFlagsSet::UnlockCharacterKinematic : &CharacterFlagsSet::UnlockCharacter;
};

class InPartySystem final : public LockCharacterSystem<InParty> {};
class UsingGameLauncherSystem final : public LockCharacterSystem<UsingGameLauncher> {};
class BrowseBackpackSystem final : public LockCharacterSystem<BrowseBackpack> {};

}  // namespace tandemere::sim
