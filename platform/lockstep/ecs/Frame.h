#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/EntityStore.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/math/RNG.h"

namespace tandemere::lockstep {

class BitStream;
class Command;
class EntityPrototype;
class FrameContext;
class Map;
class PlayerRecords;
class RuntimePlayer;
class SimulationConfig;
class System;

inline constexpr int kTicksPerSecond = 60;
inline constexpr int kMaxSystems = 128;

/// What `Frame::Add` or `Frame::Set` did.
enum class ComponentResult {
  Added,
  /// `Add` left the entity's own component as it was.
  AlreadyPresent,
  /// `Set` overwrote the entity's own component.
  Replaced,
  /// The entity doesn't exist or is being destroyed.
  NoSuchEntity,
  /// Another entity holds this singleton.
  SingletonTaken,
};

/// The whole world at one tick. A game derives its own frame from it to add typed access to its input, events and
/// signals; all state lives here. References to components stay valid for the whole tick.
class Frame {
 public:
  static constexpr int UpdateRate = kTicksPerSecond;
  /// Seconds in one tick.
  static constexpr FP DeltaTime = FP(1) / kTicksPerSecond;

  /// The tick: 0 in the initial frame, 1 in the first that is simulated.
  int Number = 0;
  lockstep::RNG RNG;

  explicit Frame(FrameContext& context);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  virtual ~Frame();

  /// Whether this tick ran on confirmed input, and so is the same on every device.
  bool IsVerified() const { return verified_; }
  bool IsPredicted() const { return !verified_; }
  /// What all the frames of this simulation share.
  FrameContext& Context() const { return context_; }

  // Entities

  EntityRef Create() { return entities_.Create(); }
  EntityRef Create(const EntityPrototype& prototype);
  /// None, with the lookup's log line, when the reference names no prototype.
  EntityRef Create(AssetRef<EntityPrototype> prototype);
  /// Raises the removed signal of each component while the entity is still whole, then drops it.
  bool Destroy(EntityRef entity);
  bool Exists(EntityRef entity) const { return entities_.Exists(entity); }
  /// True inside the signals that `Destroy` raises for the entity.
  bool DestroyPending(EntityRef entity) const { return HasFlag(EntityStore::kDestroyPending, entity); }
  int EntityCount() const { return entities_.Count(EntityStore::kAlive); }
  /// Whether a predicted frame leaves the entity unsimulated. Verified frames cull nothing.
  bool IsCulled(EntityRef entity) const { return HasFlag(EntityStore::kCulled, entity); }
  void SetCulled(EntityRef entity, bool culled = true);

  // Components

  /// The position of `T` in the order of registration.
  template <class T>
  int ComponentTypeId() const {
    return entities_.TypeOf(kTypeKey<T>);
  }
  template <class T>
  bool Has(EntityRef entity) const {
    return TryGet<T>(entity) != nullptr;
  }
  template <class T>
  T* TryGet(EntityRef entity) {
    return static_cast<T*>(entities_.Find(ComponentTypeId<T>(), entity));
  }
  template <class T>
  const T* TryGet(EntityRef entity) const {
    return static_cast<const T*>(entities_.Find(ComponentTypeId<T>(), entity));
  }
  /// Throws when the entity has no `T`.
  template <class T>
  T& Get(EntityRef entity) {
    return *static_cast<T*>(Require(ComponentTypeId<T>(), entity));
  }
  template <class T>
  const T& Get(EntityRef entity) const {
    return *static_cast<const T*>(Require(ComponentTypeId<T>(), entity));
  }
  /// Never overwrites. An addition runs the component's hook and then raises the added signal.
  template <class T>
  ComponentResult Add(EntityRef entity, const T& value = {}) {
    return Store(ComponentTypeId<T>(), entity, &value, false);
  }
  /// Adds, or overwrites without hook or signal.
  template <class T>
  ComponentResult Set(EntityRef entity, const T& value) {
    return Store(ComponentTypeId<T>(), entity, &value, true);
  }
  /// Takes the component off, raises the removed signal and then runs the component's hook. False if it had none.
  template <class T>
  bool Remove(EntityRef entity) {
    return Remove(ComponentTypeId<T>(), entity);
  }
  template <class T>
  int ComponentCount() const {
    return entities_.Count(ComponentTypeId<T>());
  }
  template <class... Components>
  ComponentFilter<Components...> Filter() {
    return ComponentFilter<Components...>(entities_);
  }
  template <class... Components>
  ComponentFilter<const Components...> Filter() const {
    return ComponentFilter<const Components...>(entities_);
  }

  // Singletons and globals

  /// The entity that holds the singleton, or none.
  template <class T>
  EntityRef SingletonEntity() const {
    return FirstWith(ComponentTypeId<T>());
  }
  template <class T>
  T* TryGetSingleton() {
    return TryGet<T>(SingletonEntity<T>());
  }
  template <class T>
  const T* TryGetSingleton() const {
    return TryGet<T>(SingletonEntity<T>());
  }
  template <class T>
  T& GetSingleton() {
    return Get<T>(SingletonEntity<T>());
  }
  template <class T>
  const T& GetSingleton() const {
    return Get<T>(SingletonEntity<T>());
  }
  /// A record registered with `Schema::AddGlobal`: frame state that belongs to no entity.
  template <class T>
  T& Global() {
    return *reinterpret_cast<T*>(globals_.data() + GlobalOffset(kTypeKey<T>));
  }
  template <class T>
  const T& Global() const {
    return *reinterpret_cast<const T*>(globals_.data() + GlobalOffset(kTypeKey<T>));
  }
  /// This simulation's one `T`, made on first use. All its frames share it and it doesn't roll back, so it holds only
  /// work space and what follows from the assets.
  template <class T>
  T& Scratch() const {
    std::shared_ptr<void>& scratch = ScratchSlot(kTypeKey<T>);
    if (!scratch) scratch = std::make_shared<T>();
    return *static_cast<T*>(scratch.get());
  }

  // Lists and sets

  /// Points `ref` at a new, empty collection, unless it has one already.
  template <class Collection>
  Collection Allocate(FrameHeapRef<Collection>& ref, size_t capacity = 8) {
    if (!heap_.IsLive(ref.Raw)) ref.Raw = heap_.Allocate(sizeof(typename Collection::Element), capacity);
    return Resolve(ref);
  }
  /// Frees the collection, if there is one, and sets `ref` to none.
  template <class Collection>
  void Free(FrameHeapRef<Collection>& ref) {
    heap_.Free(ref.Raw);
    ref = {};
  }
  /// The collection, for changing it; using it throws if `ref` is none.
  template <class Collection>
  Collection Resolve(FrameHeapRef<Collection> ref) {
    return Collection(heap_, ref.Raw);
  }
  /// The collection's elements, for reading; none reads as empty.
  template <class Collection>
  auto Elements(FrameHeapRef<Collection> ref) const {
    return heap_.Elements(ref);
  }
  const FrameHeap& Heap() const { return heap_; }

  // Assets

  const lockstep::Map& Map() const;
  const lockstep::SimulationConfig& SimulationConfig() const;
  /// Null for none; null and an error line for an asset that is missing or of another class.
  template <class T>
  const T* FindAsset(AssetGuid guid) const {
    return AssetCast<T>(LookUp(guid), guid);
  }
  template <class T>
  const T* FindAsset(AssetRef<T> ref) const {
    return FindAsset<T>(ref.Id);
  }
  template <class T>
  const T* FindAsset(std::string_view path) const {
    return AssetCast<T>(LookUp(path), path);
  }
  /// For assets that the content must provide: throws where `FindAsset` gives null.
  template <class T>
  const T& Asset(AssetRef<T> ref) const {
    return RequireAsset(FindAsset(ref));
  }
  /// The asset that a component names in its `Value`.
  template <class Component>
  auto Asset(const Component& component) const -> decltype(Asset(component.Value)) {
    return Asset(component.Value);
  }

  // Players

  static constexpr int PlayerCount() { return kMaxPlayers; }
  /// As of the last verified tick.
  bool IsPlayerConnected(PlayerRef player) const { return connected_.Contains(player); }
  /// Whether the player's input comes from this device. No change to the frame may depend on it.
  bool IsLocalPlayer(PlayerRef player) const;
  /// The last record that the slot sent, or null.
  const RuntimePlayer* GetPlayerData(PlayerRef player) const;
  /// The command that the player attached to the tick being simulated, or null.
  const Command* GetPlayerCommand(PlayerRef player) const;

  // Systems. Naming one that the game mode doesn't list throws.

  template <class T>
  void SystemEnable() {
    SetSystemEnabled(typeid(T), true);
  }
  template <class T>
  void SystemDisable() {
    SetSystemEnabled(typeid(T), false);
  }
  /// Whether the system and all the groups around it are enabled.
  template <class T>
  bool SystemIsEnabled() const {
    return IsRunning(SystemIndex(typeid(T)));
  }
  /// Runs the system's enable or disable hook at once if this changes its state.
  void SetSystemEnabled(const System& system, bool enabled);
  bool SystemIsEnabled(const System& system) const;
  /// Calls `method` on every enabled system that implements `Signal`, in list order. An exception that leaves a
  /// receiver is logged and the next receiver still runs.
  template <class Signal, class Method, class... Arguments>
  void Notify(Method method, Arguments&&... arguments) {
    auto call = [&](void* receiver) { (static_cast<Signal*>(receiver)->*method)(*this, arguments...); };
    ForEachReceiver<Signal>(call);
  }
  /// `Notify` for any way of calling the receiver, which `call` gets as a `void*` to its `Signal` interface.
  template <class Signal, class Call>
  void ForEachReceiver(Call& call) {
    Dispatch(
        kTypeKey<Signal>, [](System* system) -> void* { return dynamic_cast<Signal*>(system); }, &call,
        [](void* closure, void* receiver) { (*static_cast<Call*>(closure))(receiver); });
  }

  // The frame as a whole

  /// `other` belongs to the same simulation.
  void CopyFrom(const Frame& other);
  /// A hash of the serialized state, so neither padding nor heap layout enters it.
  uint64_t Checksum() const;
  std::vector<uint8_t> Snapshot() const;
  /// Becomes the verified frame that `snapshot` holds. A corrupt one throws `SerializationError` and changes nothing.
  void Restore(std::span<const uint8_t> snapshot);
  /// The state as indented text, one value a line.
  std::string Dump() const;

 protected:
  /// Stores a slot's input for this tick, decoding the game's wire form; no bytes mean no buttons and no direction.
  /// If it throws, it is called again with no bytes.
  virtual void ApplyInput(int slot, std::span<const uint8_t> input) = 0;

 private:
  friend class PlayerConnectedSystem;
  friend class Simulation;

  bool HasFlag(int flag, EntityRef entity) const { return Exists(entity) && entities_.Test(flag, entity.Index); }
  void* Require(int type, EntityRef entity) const {
    if (void* const component = entities_.Find(type, entity)) return component;
    ThrowMissing(type, entity);
  }
  [[noreturn]] void ThrowMissing(int type, EntityRef entity) const;
  ComponentResult Store(int type, EntityRef entity, const void* value, bool replace);
  bool Remove(int type, EntityRef entity);
  EntityRef FirstWith(int type) const;
  size_t GlobalOffset(int key) const;
  std::shared_ptr<void>& ScratchSlot(int key) const;
  const AssetObject* LookUp(AssetGuid guid) const;
  const AssetObject* LookUp(std::string_view path) const;
  int SystemIndex(const std::type_info& type) const;
  void SetSystemEnabled(const std::type_info& type, bool enabled);
  bool IsRunning(int system) const;
  void Dispatch(int key, void* (*cast)(System*), void* closure, void (*call)(void* closure, void* receiver));
  void Serialize(BitStream& stream);
  BitStream Serialized() const;

  FrameContext& context_;
  bool verified_ = true;
  EntityStore entities_;
  FrameHeap heap_;
  std::vector<std::byte> globals_;
  std::bitset<kMaxSystems> enabled_systems_;
  PlayerSet connected_;
  /// The connected players as `PlayerConnectedSystem` last announced them.
  PlayerSet announced_;
  /// The players whose new record it has yet to announce.
  PlayerSet new_records_;
  /// Immutable and shared between frames; a new record replaces the table.
  std::shared_ptr<const PlayerRecords> records_;
};

}  // namespace tandemere::lockstep
