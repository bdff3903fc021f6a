/*
 * Turns player commands into bits and back through a table of type ids. Encode lets Write put the
 * id, the fields and then a compound's members into the stream, and Decode lets Read take them in
 * the same order. Both recurse with a depth that SerializeMemberCount checks, so writing and
 * reading obey the same limits.
 */
#include "platform/lockstep/ecs/Command.h"

#include <algorithm>

namespace tandemere::lockstep {
namespace {

constexpr size_t kTypeIdBits = 16;

// Compounds may stand at depths 0 to 3; at depth 4 only other commands pass. Read sizes its member
// list by the result, so the limit must be checked before returning.
size_t SerializeMemberCount(BitStream& stream, const CompoundCommand& compound, int depth) {
  if (depth >= CompoundCommand::kMaxNesting) throw SerializationError("Compound commands are nested too deeply");
  const size_t count = stream.SerializeCount(compound.Commands.size(), kTypeIdBits);
  if (count > CompoundCommand::kMaxMembers) throw SerializationError("A compound command has too many members");
  return count;
}

}  // namespace

CommandRegistry::CommandRegistry() {
  Add<DebugCommand>(1);
  Add<CompoundCommand>(2);
}

void CommandRegistry::Add(const Entry& entry) {
  // The constructor takes ids 1 and 2, so a later 3 passes and a second 2 throws.
  if (IdOf(*entry.Type) || (!entries_.empty() && entry.Id <= entries_.back().Id)) {
    throw core::ArgumentError("Command " + std::to_string(entry.Id) + " is registered twice or out of order");
  }
  entries_.push_back(entry);
}

std::optional<uint16_t> CommandRegistry::IdOf(const std::type_info& type) const {
  for (const Entry& entry : entries_) {
    if (*entry.Type == type) return entry.Id;
  }
  return std::nullopt;
}

bool CommandRegistry::Write(BitStream& stream, Command& command, int depth) const {
  std::optional<uint16_t> id = IdOf(typeid(command));
  if (!id) return false;
  stream.Serialize(*id);
  command.Serialize(stream);
  const auto* const compound = dynamic_cast<CompoundCommand*>(&command);
  if (!compound) return true;
  SerializeMemberCount(stream, *compound, depth);
  // A null or unregistered member ends the walk with false, and Encode then drops what is already
  // in the stream.
  return std::ranges::all_of(compound->Commands,
                             [&](const auto& member) { return member && Write(stream, *member, depth + 1); });
}

std::unique_ptr<Command> CommandRegistry::Read(BitStream& stream, int depth) const {
  uint16_t id = 0;
  stream.Serialize(id);
  const auto entry = std::ranges::find(entries_, id, &Entry::Id);
  if (entry == entries_.end()) throw SerializationError("Unknown command type " + std::to_string(id));
  std::unique_ptr<Command> command(entry->Create());
  command->Serialize(stream);
  if (auto* const compound = dynamic_cast<CompoundCommand*>(command.get())) {
    compound->Commands.resize(SerializeMemberCount(stream, *compound, depth));
    for (auto& member : compound->Commands) member = Read(stream, depth + 1);
  }
  return command;
}

std::optional<Bytes> CommandRegistry::Encode(Command& command) const {
  BitStream stream = BitStream::Writer();
  if (!Write(stream, command, 0)) return std::nullopt;
  return stream.ToBytes();
}

std::unique_ptr<Command> CommandRegistry::Decode(ByteSpan bytes) const {
  BitStream stream = BitStream::Reader(bytes);
  std::unique_ptr<Command> command = Read(stream, 0);
  // Up to seven bits may remain, as padding of the last byte.
  if (stream.BitsLeft() >= 8) throw SerializationError("Bytes are left over after the command");
  return command;
}

}  // namespace tandemere::lockstep
