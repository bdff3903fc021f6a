/*
 * Plays the thought bubbles, effects and sounds of one kind of backpack item for all players.
 * Simulation events lead to a bubble when an item is taken out or its cooldown ends, and to a
 * cleanup when it is put away; subclasses report a use through HandleItemUsageVFX. What plays is
 * kept in one Playback per entity, which holds the scene object that everything is attached to,
 * one effect and a list of sounds. A later use finds that entry again, so it can replace the
 * effect and any loop or pending start of the same sound.
 */
#include "client/Play/Backpack/BackpackVFXSystem.h"

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {
namespace {

/// A player's view destroys its avatar's children of this name before it gives the avatar back.
constexpr char VFX_PARENT_NAME[] = "VFXParent";

const sim::Frame& VerifiedFrameOf(const lockstep::EventBase& event) {
  return sim::Frame::Of(*event.Game->Frames().Verified);
}

}  // namespace

void SFXAudioEvent::Describe(Fields<SFXAudioEvent>& fields) {
  fields.Authored("audioEvent", &SFXAudioEvent::AudioEvent);
  fields.Authored("delay", &SFXAudioEvent::Delay);
  fields.Authored("pitchVariationMin", &SFXAudioEvent::PitchVariationMin);
  fields.Authored("pitchVariationMax", &SFXAudioEvent::PitchVariationMax);
  fields.Authored("loop", &SFXAudioEvent::Loop);
}

// Works on a copy, so the authored sound keeps its own Loop setting.
SFXAudioEvent SFXAudioEvent::Once() const {
  SFXAudioEvent once = *this;
  once.Loop = false;
  return once;
}

void BackpackVFXSystemBase::Describe(Fields<BackpackVFXSystemBase>& fields) {
  fields.Authored("spawnHeightOffset", &BackpackVFXSystemBase::spawn_height_offset_);
  fields.Injected(&BackpackVFXSystemBase::events_);
  fields.Injected(&BackpackVFXSystemBase::audio_manager_);
  fields.Injected(&BackpackVFXSystemBase::vfx_manager_);
  fields.Injected(&BackpackVFXSystemBase::injecting_entity_view_updater_);
}

void BackpackVFXSystemBase::OnEnable() {
  subscriptions_ += events_->Subscribe(this, &BackpackVFXSystemBase::HandleEventBackpackItemEquipped);
  subscriptions_ += events_->Subscribe(this, &BackpackVFXSystemBase::HandleEventBackpackItemUnequipped);
  subscriptions_ += events_->Subscribe(this, &BackpackVFXSystemBase::HandleEventCooldownEnded);
  // Comes after the shared handlers, and whatever it adds to subscriptions_ is dropped with them
  // in OnDisable.
  OnSubscribeToSimEvents();
}

// When the bubble shows.

Task<> BackpackVFXSystemBase::ReplayEquippedItems() {
  // Items taken out before the subscription bring no event, so they are read from the first
  // verified frame that can be had.
  co_await WaitUntil([] { return SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame().has_value(); });
  // By then the players have their views. The game may have moved on or ended, so its frame is fetched only now.
  co_await NextFrame();
  const auto verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) co_return;
  for (const auto [entity, backpack] : verified->Frame.Filter<sim::Backpack>()) {
    // Takes the same path as the event. An item taken out during the wait can pass through here a
    // second time, so overrides of OnItemEquipped must bear a repeat; ShowBubble does, as it
    // leaves an active bubble alone.
    if (backpack.ItemInstance.IsValid()) OnItemEquipped(verified->Frame, backpack.ItemInstance, entity);
  }
}

void BackpackVFXSystemBase::HandleEventBackpackItemEquipped(const sim::EventBackpackItemEquipped& event) {
  OnItemEquipped(VerifiedFrameOf(event), event.ItemInstance, event.PlayerInfo.EntityRef);
}

void BackpackVFXSystemBase::OnItemEquipped(const sim::Frame& frame, EntityRef item, EntityRef owner) {
  if (IsOwnItem(frame, item)) OnShowBubbleInternal(owner);
}

void BackpackVFXSystemBase::HandleEventBackpackItemUnequipped(const sim::EventBackpackItemUnequipped& event) {
  const EntityRef owner = event.PlayerInfo.EntityRef;
  // There is no check of the item's kind: the owner's bubble and playback go whichever item was
  // put away. The hook runs last, when both are already gone.
  HideBubble(owner);
  DespawnVFXParent(owner);
  OnItemUnequiped(VerifiedFrameOf(event), owner);
}

void BackpackVFXSystemBase::HandleEventCooldownEnded(const sim::EventCooldownEnded& event) {
  const sim::Frame& frame = VerifiedFrameOf(event);
  // The event names only the item, so the player is found through its Owner component. An item
  // without one shows no bubble.
  const auto* owner = frame.TryGet<sim::Owner>(event.EntityRef);
  if (owner && IsOwnItem(frame, event.EntityRef)) OnShowBubbleInternal(owner->Value);
}

void BackpackVFXSystemBase::ShowBubble(EntityRef entity, const SpriteRef& content_sprite, Vec2 icon_offset,
                                       Vec2 icon_size, const SpriteRef& bg_sprite) {
  ThoughtBubbleView* bubble = ThoughtBubbleSystem::Find(*injecting_entity_view_updater_, entity);
  if (bubble && !bubble->IsActive()) bubble->Show(content_sprite, icon_offset, icon_size, bg_sprite);
}

void BackpackVFXSystemBase::HideBubble(EntityRef entity) {
  if (ThoughtBubbleView* bubble = ThoughtBubbleSystem::Find(*injecting_entity_view_updater_, entity)) bubble->Hide();
}

// A use of the item.

VFXUsageResult BackpackVFXSystemBase::HandleItemUsageVFX(EntityRef entity, const VFXEventRef& vfx_event,
                                                         std::initializer_list<SFXAudioEvent> sfx_audio_events) {
  // Hidden before the parent is looked for, so the bubble goes even when nothing can be played.
  HideBubble(entity);
  Playback* playback = SpawnVFXParent(entity);
  if (!playback) return {};
  PlayVFX(*playback, vfx_event);
  for (const SFXAudioEvent& sound : sfx_audio_events) PlaySFX(*playback, sound);
  return {playback->Parent, playback->Effect};
}

// The pointer leads into playbacks_. It survives later insertions, but not the removal of its
// entry, by DespawnVFXParent or by the sweep at the start of a later call, so it must not be kept.
BackpackVFXSystemBase::Playback* BackpackVFXSystemBase::SpawnVFXParent(EntityRef entity) {
  // No event tells of a ball's end. Whatever was attached to a parent has gone with it.
  std::erase_if(playbacks_, [](const auto& entry) { return !entry.second.Parent; });

  runner::EntityView* view = injecting_entity_view_updater_->GetView(entity);
  if (!view) return nullptr;
  // The existing parent is reused, so repeated uses don't pile up children on the avatar, and
  // PlaySFX can still see the earlier sounds.
  if (const auto known = playbacks_.find(entity); known != playbacks_.end()) return &known->second;

  const auto* player = view->Object().Get<PlayerTuvletInstance>();
  // Anything but a player, such as a ball, serves as its own parent. OwnsParent stays false, so
  // that the cleanup doesn't destroy the view.
  if (!player) return &(playbacks_[entity] = {.Parent = &view->Object()});
  const TuvletInstance* avatar = player->TuvletInstance();
  if (!avatar) return nullptr;
  SceneObject& parent = avatar->Object().AddChild(VFX_PARENT_NAME);
  // For an avatar 1.5 high and the default offset of 1, the parent sits 2.5 above the avatar's
  // position.
  parent.SetPosition(avatar->Object().Position() + kUp * (avatar->Height() + spawn_height_offset_));
  return &(playbacks_[entity] = {.Parent = &parent, .OwnsParent = true});
}

template <class Predicate>
void BackpackVFXSystemBase::StopSFXIf(Playback& playback, Predicate should_stop) {
  std::erase_if(playback.Sounds, [&](const SFXEvent& sound) {
    if (!should_stop(sound)) return false;
    // Both calls are made without asking whether the sound already plays or is still due. A
    // pending start left alone would play later, with no entry left to stop it by.
    audio_manager_->StopAudio(sound.ID);
    Stop(sound.DelayedStart);
    return true;
  });
}

void BackpackVFXSystemBase::DespawnVFXParent(EntityRef entity) {
  // Takes the entry out of the map but keeps it alive until the end of this method. An entity
  // without one is left alone.
  const auto entry = playbacks_.extract(entity);
  if (!entry) return;
  Playback& playback = entry.mapped();
  // Stopping takes the pooled effect and sounds out of the parent, so that they aren't destroyed with it.
  playback.Effect.Stop();
  StopSFXIf(playback, [](const SFXEvent&) { return true; });
  if (playback.OwnsParent && playback.Parent) playback.Parent->Destroy();
}

void BackpackVFXSystemBase::PlayVFX(Playback& playback, const VFXEventRef& vfx_event) {
  playback.Effect.Stop();
  // Without an event the old effect is stopped and nothing replaces it.
  if (vfx_event) playback.Effect = OwnedEffect(*vfx_manager_, vfx_manager_->PlayVFXEvent(vfx_event, playback.Parent));
}

void BackpackVFXSystemBase::PlaySFX(Playback& playback, const SFXAudioEvent& sound) {
  // A repeat takes the place of a loop or of a start that is still due; other sounds ring out.
  StopSFXIf(playback, [&](const SFXEvent& earlier) {
    // A sound that is still due isn't playing yet, so it has to be told apart from one that has
    // ended; otherwise any new sound would cancel it.
    const bool is_due = IsRunning(earlier.DelayedStart);
    const bool has_ended = !is_due && !audio_manager_->IsPlaying(earlier.ID);
    return has_ended || (earlier.AudioEvent == sound.AudioEvent && (is_due || earlier.Loops));
  });

  // The id is fixed before playback begins, so a delayed sound can be stopped under the same id
  // whether or not it has started.
  SFXEvent& started = playback.Sounds.emplace_back(SFXEvent{audio_manager_->NextId(), sound.AudioEvent, sound.Loop});
  if (sound.Delay > 0) {
    started.DelayedStart = Start(PlaySFXDelayed(sound, playback.Parent, started.ID));
  } else {
    PlayAudio(sound, *playback.Parent, started.ID);
  }
}

// Takes the sound by value, because the caller's list of sounds may be gone before the delay is
// over.
Task<> BackpackVFXSystemBase::PlaySFXDelayed(SFXAudioEvent sound, Handle<SceneObject> vfx_parent, int64_t id) {
  co_await Delay(sound.Delay);
  // The parent may have been destroyed during the delay, as when a ball ends; the sound is then
  // dropped.
  if (vfx_parent) PlayAudio(sound, *vfx_parent, id);
}

void BackpackVFXSystemBase::PlayAudio(const SFXAudioEvent& sound, SceneObject& vfx_parent, int64_t id) {
  audio_manager_->PlayAudio(sound.AudioEvent, {.Position = vfx_parent.Position(),
                                               .TransformToAttach = &vfx_parent,
                                               .PitchVariationMin = sound.PitchVariationMin,
                                               .PitchVariationMax = sound.PitchVariationMax,
                                               .Loop = sound.Loop,
                                               .Id = id});
}

void BackpackVFXSystemBase::StopSFX(EntityRef entity, const AudioEventRef& audio_event) {
  const auto entry = playbacks_.find(entity);
  if (entry == playbacks_.end()) return;
  // The effect, the other sounds and the entry itself stay, so the parent can be used again.
  StopSFXIf(entry->second, [&](const SFXEvent& sound) { return sound.AudioEvent == audio_event; });
}

}  // namespace tandemere::client
