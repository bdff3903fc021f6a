/*
 * Puts the rules and callbacks of a frame around its EntityStore. Store and Remove change a single
 * component and Destroy takes down a whole entity; they run the component type's hook and signal
 * when a component comes or goes. Those callbacks get the frame and may change it, so the order of
 * bit changes and calls matters. Systems, assets, scratch objects and the tick's commands come
 * from the FrameContext.
 */
#include "platform/lockstep/ecs/Frame.h"

#include <cstring>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

Frame::Frame(FrameContext& context)
    : RNG(lockstep::RNG::FromSeed(context.Config->Seed)),
      context_(context),
      entities_(context.Schema, context.SimulationConfig.EntityCapacity),
      globals_(context.Schema.GlobalsSize()),
      records_(std::make_shared<PlayerRecords>()) {
  for (const GlobalType& global : context.Schema.Globals()) global.Construct(globals_.data() + global.Offset);
}

Frame::~Frame() = default;

EntityRef Frame::Create(const EntityPrototype& prototype) {
  const EntityRef entity = Create();
  prototype.Materialize(*this, entity);
  return entity;
}

EntityRef Frame::Create(AssetRef<EntityPrototype> prototype) {
  // A reference that finds no asset gives None and creates nothing.
  const EntityPrototype* const found = FindAsset(prototype);
  return found ? Create(*found) : EntityRef::None;
}

bool Frame::Destroy(EntityRef entity) {
  if (!Exists(entity) || DestroyPending(entity)) return false;
  // From here on nothing can be added to the entity or removed from it, so both passes see the same components.
  entities_.Mark(EntityStore::kDestroyPending, entity.Index, true);
  const auto types = context_.Schema.Components();
  // All RaiseRemoved calls come before the first RemoveHook, and the bits are cleared only after
  // both passes, so a receiver still finds the entity's other components.
  for (const auto callback : {&ComponentType::RaiseRemoved, &ComponentType::RemoveHook}) {
    for (int type = 0; type < std::ssize(types); ++type) {
      if (!(types[type].*callback) || !entities_.Test(type, entity.Index)) continue;
      core::Guarded([&] { (types[type].*callback)(*this, entity, entities_.Slot(type, entity.Index)); });
    }
  }
  entities_.Destroy(entity.Index);
  return true;
}

void Frame::SetCulled(EntityRef entity, bool culled) {
  if (IsPredicted() && Exists(entity)) entities_.Mark(EntityStore::kCulled, entity.Index, culled);
}

void Frame::ThrowMissing(int type, EntityRef entity) const {
  throw core::InvalidOperationError(core::Format("{} has no {}", entity, context_.Schema.Components()[type].Name));
}

ComponentResult Frame::Store(int type, EntityRef entity, const void* value, bool replace) {
  if (!Exists(entity)) return ComponentResult::NoSuchEntity;
  const ComponentType& description = context_.Schema.Components()[type];
  void* const slot = entities_.Slot(type, entity.Index);
  // A present component can still be replaced while its entity is being destroyed, because the
  // pending check comes after this branch. Replacing runs neither hook nor signal.
  if (entities_.Test(type, entity.Index)) {
    if (!replace) return ComponentResult::AlreadyPresent;
    std::memmove(slot, value, description.Size);
    return ComponentResult::Replaced;
  }
  if (DestroyPending(entity)) return ComponentResult::NoSuchEntity;
  if (description.Singleton && FirstWith(type).IsValid()) return ComponentResult::SingletonTaken;

  // The value may lie in the slot itself, which memmove allows and memcpy doesn't.
  std::memmove(slot, value, description.Size);
  // The bit is set first, so that the callbacks find the component. The hook runs before the
  // signal here and after it in Remove, so receivers see the hook's work both times.
  entities_.Mark(type, entity.Index, true);
  if (description.AddHook) description.AddHook(*this, entity, slot);
  description.RaiseAdded(*this, entity, slot);
  return ComponentResult::Added;
}

bool Frame::Remove(int type, EntityRef entity) {
  const void* const slot = entities_.Find(type, entity);
  if (!slot || DestroyPending(entity)) return false;
  const ComponentType& description = context_.Schema.Components()[type];
  // A receiver may add the component again, so the old value leaves its slot first.
  alignas(std::max_align_t) std::byte last[kMaxComponentSize];
  std::memcpy(last, slot, description.Size);
  entities_.Mark(type, entity.Index, false);
  description.RaiseRemoved(*this, entity, last);
  if (description.RemoveHook) description.RemoveHook(*this, entity, last);
  return true;
}

EntityRef Frame::FirstWith(int type) const {
  // kAlive needn't be tested: Store sets a component bit only on an existing entity, and Destroy
  // clears them all.
  const int index = entities_.NextMatch(0, {&type, 1}, {});
  return index < 0 ? EntityRef::None : entities_.At(index);
}

size_t Frame::GlobalOffset(int key) const { return context_.Schema.GlobalOffset(key); }

std::shared_ptr<void>& Frame::ScratchSlot(int key) const {
  // The slots belong to the context, not to the frame. A higher key grows the table, so don't hold
  // the returned reference across another call.
  if (static_cast<size_t>(key) >= context_.scratch_.size()) context_.scratch_.resize(key + 1);
  return context_.scratch_[key];
}

const Map& Frame::Map() const { return context_.Map; }

const SimulationConfig& Frame::SimulationConfig() const { return context_.SimulationConfig; }

const AssetObject* Frame::LookUp(AssetGuid guid) const { return context_.Assets.LookUp(guid); }

const AssetObject* Frame::LookUp(std::string_view path) const { return LookUp(AssetGuid::FromPath(path)); }

bool Frame::IsLocalPlayer(PlayerRef player) const { return context_.IsLocalPlayer(player); }

const RuntimePlayer* Frame::GetPlayerData(PlayerRef player) const {
  return player.IsValid() ? records_->BySlot[player.Slot()].get() : nullptr;
}

const Command* Frame::GetPlayerCommand(PlayerRef player) const {
  return player.IsValid() ? context_.tick_commands_[player.Slot()].get() : nullptr;
}

int Frame::SystemIndex(const std::type_info& type) const { return context_.Systems.IndexOf(type); }

void Frame::SetSystemEnabled(const std::type_info& type, bool enabled) {
  SetSystemEnabled(*context_.Systems.Entries()[SystemIndex(type)].Instance, enabled);
}

void Frame::SetSystemEnabled(const System& system, bool enabled) {
  const int index = context_.Systems.IndexOf(system);
  if (enabled_systems_[index] == enabled) return;
  // The flag changes before the callback, which thus sees the new state. The callback follows this
  // flag alone, even if another system in the lineage is off.
  enabled_systems_[index] = enabled;
  System& instance = *context_.Systems.Entries()[index].Instance;
  core::Guarded([&] { enabled ? instance.OnEnabled(*this) : instance.OnDisabled(*this); });
}

bool Frame::SystemIsEnabled(const System& system) const { return IsRunning(context_.Systems.IndexOf(system)); }

bool Frame::IsRunning(int system) const {
  // If the lineage has bits 2 and 5 and only 5 is enabled, bit 2 is left over and the system
  // doesn't run.
  return (context_.Systems.Entries()[system].Lineage & ~enabled_systems_).none();
}

void Frame::Dispatch(int key, void* (*cast)(System*), void* closure, void (*call)(void*, void*)) {
  for (const SystemTable::Receiver& receiver : context_.Systems.Receivers(key, cast)) {
    // Checked right before each call, so a receiver that disables a later system also keeps it out
    // of this round.
    if (IsRunning(receiver.System)) core::Guarded([&] { call(closure, receiver.Interface); });
  }
}

}  // namespace tandemere::lockstep
