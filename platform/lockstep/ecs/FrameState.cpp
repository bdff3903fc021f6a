// The operations on a frame as a whole. Each of them lists all of its state, so they stand side by side.

#include <xxhash.h>

#include <cstring>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {
namespace {

/// Leaves any real session room to count on from a restored tick without overflowing.
constexpr int kLastRestorableTick = INT32_MAX / 2;

// Snapshots, checksums and the record lines of a dump all depend on this hash, so another function
// would make existing snapshots fail their check.
uint64_t HashBytes(ByteSpan bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

/// A snapshot is the serialized state followed by its checksum.
ByteSpan CheckedState(ByteSpan snapshot) {
  uint64_t checksum = 0;
  // Comes before the subtraction below, which would wrap around for a shorter input. A snapshot of
  // 20 bytes holds 12 of state and 8 of checksum.
  if (snapshot.size() < sizeof checksum) throw SerializationError("The snapshot is truncated");
  const ByteSpan state = snapshot.first(snapshot.size() - sizeof checksum);
  // Copied rather than cast, since the state can have any length and the checksum may be
  // unaligned.
  std::memcpy(&checksum, snapshot.data() + state.size(), sizeof checksum);
  if (checksum != HashBytes(state)) throw SerializationError("The snapshot doesn't match its checksum");
  return state;
}

void SerializeRecords(BitStream& stream, const GameDefinition& game, std::shared_ptr<const PlayerRecords>& records) {
  // Frames share the table through `CopyFrom`, so reading fills a copy and publishes it at the
  // end. Writing leaves the shared pointer as it was.
  PlayerRecords table = *records;
  for (std::shared_ptr<RuntimePlayer>& record : table.BySlot) {
    bool present = record != nullptr;
    stream.Serialize(present);
    if (!present) continue;
    // A new record replaces the pointer in the copy. Reading into the existing object would change
    // it for every table that shares it.
    if (stream.IsReading()) record = game.CreateRuntimePlayer();
    record->Serialize(stream);
  }
  if (stream.IsReading()) records = std::make_shared<PlayerRecords>(std::move(table));
}

}  // namespace

void Frame::CopyFrom(const Frame& other) {
  // Global offsets and system indexes come from the context, so state can only move between frames
  // that have the same one.
  if (&other.context_ != &context_) throw core::ArgumentError("The frame belongs to another simulation");
  if (&other == this) return;
  ++context_.Epoch;
  Number = other.Number;
  RNG = other.RNG;
  verified_ = other.verified_;
  entities_.CopyFrom(other.entities_);
  heap_.CopyFrom(other.heap_);
  globals_ = other.globals_;
  enabled_systems_ = other.enabled_systems_;
  connected_ = other.connected_;
  announced_ = other.announced_;
  new_records_ = other.new_records_;
  // Copies the pointer and not the records, which relies on a table being replaced and never
  // edited once it is shared.
  records_ = other.records_;
}

// Serves both directions, so the order of the calls is the snapshot format. State added to the
// frame has to be listed here as well as in `CopyFrom`.
void Frame::Serialize(BitStream& stream) {
  FrameSerializer serializer(stream, &heap_);
  for (const GlobalType& global : context_.Schema.Globals()) {
    global.Serialize(serializer, globals_.data() + global.Offset);
  }
  serializer.Serialize(Number, RNG, connected_, announced_, new_records_);
  for (size_t system = 0; system < context_.Systems.Entries().size(); ++system) {
    // The flag passes through a local variable. When writing, the same value is stored back.
    bool enabled = enabled_systems_[system];
    stream.Serialize(enabled);
    enabled_systems_[system] = enabled;
  }
  SerializeRecords(stream, context_.Game, records_);
  entities_.Serialize(serializer);
}

std::string Frame::Dump() const {
  FramePrinter printer(heap_);
  printer.Print("Number", Number);
  printer.Print("RNG", RNG);
  printer.Print("Connected", connected_);
  printer.Print("Announced", announced_);
  printer.Print("NewRecords", new_records_);
  for (const GlobalType& global : context_.Schema.Globals()) global.Print(printer, globals_.data() + global.Offset);

  printer.Begin("Systems");
  size_t index = 0;
  for (const auto& system : context_.Systems.Entries())
    printer.Print(system.Instance->Name(), enabled_systems_[index++]);
  printer.End();

  printer.Begin("Records");
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    // An empty slot prints no line at all.
    const auto& record = records_->BySlot[slot];
    // Only a hash: dumps leave the device, and the records are about people.
    if (record) printer.Print(PlayerRef::FromSlot(slot).ToString(), HashBytes(RuntimePlayer::ToByteArray(*record)));
  }
  printer.End();

  entities_.Print(printer);
  return printer.TakeText();
}

BitStream Frame::Serialized() const {
  BitStream stream = BitStream::Writer();
  const_cast<Frame*>(this)->Serialize(stream);  // Writing changes nothing.
  return stream;
}

// Hashes the serialized form and not memory, so a collection counts by its elements, whatever its
// handle is.
uint64_t Frame::Checksum() const { return HashBytes(Serialized().Written()); }

Bytes Frame::Snapshot() const {
  Bytes snapshot = Serialized().ToBytes();
  // Taken before the buffer grows, so that it covers the state alone, as `CheckedState` expects.
  const uint64_t checksum = HashBytes(snapshot);
  snapshot.resize(snapshot.size() + sizeof checksum);
  std::memcpy(snapshot.data() + snapshot.size() - sizeof checksum, &checksum, sizeof checksum);
  return snapshot;
}

void Frame::Restore(ByteSpan snapshot) {
  BitStream stream = BitStream::Reader(CheckedState(snapshot));
  // Reads into a separate frame and copies it over only after the last check, so a rejected
  // snapshot leaves this frame unchanged.
  const std::unique_ptr<Frame> restored = context_.Game.CreateFrame(context_);
  try {
    restored->Serialize(stream);
  } catch (const core::InvalidOperationError& error) {
    // Callers see one kind of error for bad snapshot data, even where reading it failed as an
    // invalid operation.
    throw SerializationError(error.what());
  }
  // Up to 7 spare bits are just the filling of the last byte: 13 bits of state take two bytes and
  // leave 3. A whole byte left over means that the data doesn't fit this format.
  if (stream.BitsLeft() >= 8) throw SerializationError("Bytes are left over after the snapshot");
  if (restored->Number < 0 || restored->Number > kLastRestorableTick) {
    throw SerializationError("The snapshot's tick is out of range");
  }
  // `PlayerConnectedSystem` raises `OnPlayerDataSet` for each slot in this set, so each needs a
  // record behind it.
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    if (restored->new_records_.Contains(PlayerRef::FromSlot(slot)) && !restored->records_->BySlot[slot])
      throw SerializationError("The snapshot announces a player record that it doesn't hold");
  }
  CopyFrom(*restored);
}

}  // namespace tandemere::lockstep
