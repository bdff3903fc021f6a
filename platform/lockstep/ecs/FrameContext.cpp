/*
 * Sets up what the frames of one simulation share: it decodes the runtime config, looks up the
 * assets it names and has the game build its systems and commands from them. The system table
 * flattens the tree of groups into one numbered list, whose numbers serve both as indices and as
 * lineage bits. Receiver lists are worked out later from that finished list.
 */
#include "platform/lockstep/ecs/FrameContext.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/GameDefinition.h"

namespace tandemere::lockstep {
namespace {

template <class T>
std::unique_ptr<T> Decode(std::unique_ptr<T> record, ByteSpan bytes) {
  if (bytes.size() > kMaxRecordBytes) throw SerializationError("The record is too large");
  BitStream stream = BitStream::Reader(bytes);
  record->Serialize(stream);
  return record;
}

[[noreturn]] void ThrowUnlisted(const std::type_info& type) {
  throw core::ArgumentError(core::TypeName(type) + " is not a system of this simulation");
}

}  // namespace

// Members initialise in the order the class declares them, and `Map`, `SimulationConfig` and
// `Systems` each read earlier ones, so that order must stay.
FrameContext::FrameContext(const AssetDatabase& assets, ByteSpan runtimeConfig)
    : Game(assets.Game()),
      Assets(assets),
      Schema(assets.Schema()),
      Config(Decode(Game.CreateRuntimeConfig(), runtimeConfig)),
      Map(assets.Get(Config->Map)),
      SimulationConfig(assets.Get(Config->SimulationConfig)),
      Systems(Game.CreateSystems(*Config, SimulationConfig)) {
  Game.AddCommands(Commands, *Config, SimulationConfig);
}

std::unique_ptr<RuntimePlayer> FrameContext::DecodeRecord(ByteSpan bytes) const {
  return Decode(Game.CreateRuntimePlayer(), bytes);
}

SystemTable::SystemTable(SystemList roots) : roots_(std::move(roots)) { Number(roots_, {}); }

// A group at 0 with one child gives the child number 1 and lineage bits 0 and 1; the next root
// gets 2 and bit 2 alone.
void SystemTable::Number(const SystemList& systems, const std::bitset<kMaxSystems>& groups) {
  for (const auto& system : systems) {
    if (entries_.size() == kMaxSystems) throw core::OutOfRangeError("There are too many systems");
    system->index_ = static_cast<int>(entries_.size());
    const auto lineage = std::bitset(groups).set(entries_.size());
    entries_.push_back({system.get(), lineage});
    if (const auto* group = dynamic_cast<const SystemGroup*>(system.get())) Number(group->Children(), lineage);
  }
}

// Matches the exact dynamic type, so a base class finds nothing; of two systems with one type, the
// first wins.
int SystemTable::IndexOf(const std::type_info& type) const {
  for (const Entry& entry : entries_) {
    if (typeid(*entry.Instance) == type) return entry.Instance->index_;
  }
  ThrowUnlisted(type);
}

int SystemTable::IndexOf(const System& system) const {
  const auto index = static_cast<size_t>(system.index_);
  // A negative index becomes huge here and fails the range check; the pointer comparison rejects a
  // system numbered by another table.
  if (index >= entries_.size() || entries_[index].Instance != &system) ThrowUnlisted(typeid(system));
  return system.index_;
}

std::span<const SystemTable::Receiver> SystemTable::Receivers(int signalKey, void* (*cast)(System*)) {
  if (static_cast<size_t>(signalKey) >= receivers_.size()) receivers_.resize(signalKey + 1);
  std::optional<std::vector<Receiver>>& receivers = receivers_[signalKey];
  // An empty list counts as worked out too. Later calls ignore `cast`, so a key must keep to one
  // interface.
  if (!receivers) {
    receivers.emplace();
    for (const Entry& entry : entries_) {
      if (void* const receiver = cast(entry.Instance)) receivers->push_back({entry.Instance->index_, receiver});
    }
  }
  return *receivers;
}

}  // namespace tandemere::lockstep
