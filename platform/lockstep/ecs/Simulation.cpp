#include "platform/lockstep/ecs/Simulation.h"

#include <bit>
#include <utility>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {
namespace {

/// Predicted ticks stay silent: the same data comes again on the verified tick.
void LogDropped(const Frame& frame, std::string_view what, int slot, std::string_view reason) {
  if (!frame.IsVerified()) return;
  Log::Warning("Simulation::Simulate: dropped the {} of {} at tick {}: {}", what, PlayerRef::FromSlot(slot),
               frame.Number, reason);
}

std::shared_ptr<const PlayerRecords> WithRecord(const PlayerRecords& records, int slot,
                                                std::shared_ptr<RuntimePlayer> record) {
  auto changed = std::make_shared<PlayerRecords>(records);
  changed->BySlot[slot] = std::move(record);
  return changed;
}

/// Calls `hook` on each system that is enabled when its turn comes.
void RunEnabled(Frame& frame, void (System::*hook)(Frame&)) {
  for (const SystemTable::Entry& entry : frame.Context().Systems.Entries()) {
    System& system = *entry.Instance;
    if (frame.SystemIsEnabled(system)) core::Guarded([&] { (system.*hook)(frame); });
  }
}

/// Raises one signal for each slot in `slots`, in slot order.
template <class Signal>
void Announce(Frame& frame, uint64_t slots, void (Signal::*method)(Frame&, PlayerRef)) {
  for (; slots != 0; slots &= slots - 1) frame.Notify<Signal>(method, PlayerRef::FromSlot(std::countr_zero(slots)));
}

}  // namespace

Simulation::Simulation(const AssetDatabase& assets, ByteSpan runtimeConfig)
    : context_(assets, runtimeConfig), initial_(context_.Game.CreateFrame(context_)) {
  Initialize(*initial_);
}

void Simulation::Initialize(Frame& frame) {
  const auto systems = context_.Systems.Entries();
  // Every system is off during `OnInit`, so none gets a signal before it is ready for one.
  for (const auto& entry : systems) core::Guarded([&] { entry.Instance->OnInit(frame); });
  for (const auto& entry : systems) {
    if (entry.Instance->StartEnabled()) frame.SetSystemEnabled(*entry.Instance, true);
  }
  RunEnabled(frame, &System::OnStart);
}

std::unique_ptr<Frame> Simulation::CreateFrame() {
  std::unique_ptr<Frame> frame = context_.Game.CreateFrame(context_);
  frame->CopyFrom(*initial_);
  return frame;
}

void Simulation::Simulate(Frame& frame, const TickInput& input) {
  ++context_.Epoch;
  ++frame.Number;
  frame.verified_ = input.Verified;
  if (input.Verified) frame.entities_.ClearColumn(EntityStore::kCulled);

  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    const PlayerTick& player = input.Players[slot];
    TakeInput(frame, slot, player.Input);
    if (!player.Command.empty()) TakeCommand(frame, slot, player.Command);
    if (!input.Verified) continue;
    const PlayerRef ref = PlayerRef::FromSlot(slot);
    // The slot may have been somebody else's, whose record must not pass for the newcomer's.
    if (player.Connected && !frame.connected_.Contains(ref))
      frame.records_ = WithRecord(*frame.records_, slot, nullptr);
    frame.connected_.Set(ref, player.Connected);
    if (player.Connected && !player.Record.empty()) TakeRecord(frame, slot, player);
  }

  RunEnabled(frame, &System::Update);

  frame.entities_.ClearColumn(EntityStore::kRetired);
  for (auto& command : context_.tick_commands_) command.reset();
}

void Simulation::TakeInput(Frame& frame, int slot, ByteSpan input) {
  try {
    frame.ApplyInput(slot, input);
  } catch (const std::exception&) {
    // Not logged: input is repeated until it changes, so one bad packet would fill the log.
    frame.ApplyInput(slot, {});
  }
}

void Simulation::TakeCommand(const Frame& frame, int slot, ByteSpan command) {
  try {
    context_.tick_commands_[slot] = context_.Commands.Decode(command);
  } catch (const std::exception& error) {
    LogDropped(frame, "command", slot, error.what());
  }
}

void Simulation::TakeRecord(Frame& frame, int slot, const PlayerTick& player) {
  std::unique_ptr<RuntimePlayer> record;
  try {
    record = context_.DecodeRecord(player.Record);
  } catch (const std::exception& error) {
    return LogDropped(frame, "record", slot, error.what());
  }
  if (player.VerifiedUserId && !record->BelongsTo(*player.VerifiedUserId)) {
    return LogDropped(frame, "record", slot, "It is not the authenticated user's");
  }
  frame.records_ = WithRecord(*frame.records_, slot, std::move(record));
  frame.new_records_.Set(PlayerRef::FromSlot(slot), true);
}

void EntityPrototypeSystem::OnStart(Frame& frame) {
  const auto& prototypes = frame.Map().Entities;
  // All of them exist before any is filled in, so that a link may point forwards.
  std::vector<EntityRef> entities;
  for (int id = 1; id <= std::ssize(prototypes); ++id) {
    entities.push_back(frame.Create());
    frame.Add(entities.back(), MapEntity{id});
  }
  for (size_t index = 0; index < entities.size(); ++index) {
    frame.Asset(prototypes[index]).Materialize(frame, entities[index], entities);
  }
}

void PlayerConnectedSystem::Update(Frame& frame) {
  if (frame.IsPredicted()) return;
  const uint64_t now = frame.connected_.Bits;
  const uint64_t before = std::exchange(frame.announced_, frame.connected_).Bits;
  Announce(frame, now & ~before, &ISignalOnPlayerConnected::OnPlayerConnected);
  Announce(frame, before & ~now, &ISignalOnPlayerDisconnected::OnPlayerDisconnected);
  Announce(frame, std::exchange(frame.new_records_, {}).Bits, &ISignalOnPlayerDataSet::OnPlayerDataSet);
}

}  // namespace tandemere::lockstep
