#pragma once

#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PlayerInstances/PlayerIndicators.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Prelude.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::runner {
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::client {

class AudioManager;
class InjectingEntityViewUpdater;

/// One authored sound of an item.
struct SFXAudioEvent {
  static void Describe(Fields<SFXAudioEvent>& fields);

  /// The same sound, without looping.
  SFXAudioEvent Once() const;

  AudioEventRef AudioEvent;
  /// Seconds before it starts.
  float Delay = 0;
  float PitchVariationMin = 1;
  float PitchVariationMax = 1;
  bool Loop = false;
};

/// What one use of an item has put on screen. Both are empty when there was nobody to show it at.
struct VFXUsageResult {
  /// What the effect and the sounds are attached to.
  Handle<SceneObject> Parent;
  OwnedEffect Effect;
};

/// Shows everyone what any player does with one kind of item: a thought bubble while it is ready, and an effect with
/// sounds when it is used. Derive from BackpackVFXSystem, which says what kind that is.
class BackpackVFXSystemBase : public Component {
 public:
  static void Describe(Fields<BackpackVFXSystemBase>& fields);

 protected:
  using EntityRef = lockstep::EntityRef;

  /// Adds the item's result events to `subscriptions_`.
  virtual void OnSubscribeToSimEvents() = 0;
  /// Shows the item's bubble over a player.
  virtual void OnShowBubbleInternal(EntityRef owner) = 0;
  /// These two hear of items of every kind.
  virtual void OnItemEquipped(const sim::Frame& frame, EntityRef item, EntityRef owner);
  virtual void OnItemUnequiped(const sim::Frame& /*frame*/, EntityRef /*owner*/) {}

  /// Hides the entity's bubble, replaces its effect and starts the sounds: over a player's head, or at any other
  /// entity's view. Plays nothing for an entity without a view, or a player without an avatar.
  VFXUsageResult HandleItemUsageVFX(EntityRef entity, const VFXEventRef& vfx_event,
                                    std::initializer_list<SFXAudioEvent> sfx_audio_events);
  /// A bubble that is already showing keeps its icon.
  void ShowBubble(EntityRef entity, const SpriteRef& content_sprite, Vec2 icon_offset, Vec2 icon_size,
                  const SpriteRef& bg_sprite = nullptr);
  /// Stops the entity's sounds of that event, also those that are still to start.
  void StopSFX(EntityRef entity, const AudioEventRef& audio_event);

  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;

 private:
  /// A sound that plays, or waits to.
  struct SFXEvent {
    int64_t ID;
    AudioEventRef AudioEvent;
    bool Loops;
    TaskId DelayedStart;
  };
  /// What plays for one entity.
  struct Playback {
    Handle<SceneObject> Parent;
    /// False when the parent is the entity's view itself.
    bool OwnsParent = false;
    OwnedEffect Effect;
    std::vector<SFXEvent> Sounds;
  };

  virtual bool IsOwnItem(const sim::Frame& frame, EntityRef item) const = 0;

  void OnEnable() override;
  void OnStart() override { Run(ReplayEquippedItems()); }
  void OnDisable() override { subscriptions_.Reset(); }

  /// Shows the bubbles of items that were taken out before this device came.
  Task<> ReplayEquippedItems();
  void HandleEventBackpackItemEquipped(const sim::EventBackpackItemEquipped& event);
  void HandleEventBackpackItemUnequipped(const sim::EventBackpackItemUnequipped& event);
  void HandleEventCooldownEnded(const sim::EventCooldownEnded& event);
  void HideBubble(EntityRef entity);

  /// The entity's playback, with a parent; null when there is nothing to attach one to.
  Playback* SpawnVFXParent(EntityRef entity);
  /// Stops everything, and destroys the parent if it was made here.
  void DespawnVFXParent(EntityRef entity);

  void PlayVFX(Playback& playback, const VFXEventRef& vfx_event);
  void PlaySFX(Playback& playback, const SFXAudioEvent& sound);
  Task<> PlaySFXDelayed(SFXAudioEvent sound, Handle<SceneObject> vfx_parent, int64_t id);
  void PlayAudio(const SFXAudioEvent& sound, SceneObject& vfx_parent, int64_t id);
  /// Stops and forgets the sounds that `should_stop` picks.
  template <class Predicate>
  void StopSFXIf(Playback& playback, Predicate should_stop);

  /// Of the effects above an avatar's head.
  float spawn_height_offset_ = 1;
  AudioManager* audio_manager_ = nullptr;
  VFXManager* vfx_manager_ = nullptr;
  InjectingEntityViewUpdater* injecting_entity_view_updater_ = nullptr;

  std::unordered_map<EntityRef, Playback> playbacks_;
};

/// The effects of the items whose entity has a `TItemComponent`.
template <class TItemComponent>
class BackpackVFXSystem : public BackpackVFXSystemBase {
  bool IsOwnItem(const sim::Frame& frame, EntityRef item) const final { return frame.Has<TItemComponent>(item); }
};

}  // namespace tandemere::client
