#pragma once

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/lockstep/ecs/BitStream.h"

namespace tandemere::lockstep {

/// Something that a player attaches to one tick of their input. It travels as its 16-bit type id and its fields.
class Command {
 public:
  virtual ~Command() = default;

  /// Writes or reads the fields. Throwing while reading drops the command, alike on every device.
  virtual void Serialize(BitStream&) {}

 protected:
  Command() = default;
  Command(const Command&) = default;
  Command& operator=(const Command&) = default;
};

/// Type id 1: opaque bytes for development tools. It reaches every device's tick, and no system acts on it.
class DebugCommand final : public Command {
 public:
  Bytes Payload;

  void Serialize(BitStream& stream) override { stream.Serialize(Payload); }
};

/// Type id 2: several commands of one player for one tick. `CommandRegistry` serializes its members.
class CompoundCommand final : public Command {
 public:
  static constexpr size_t kMaxMembers = 256;
  static constexpr int kMaxNesting = 4;

  std::vector<std::shared_ptr<Command>> Commands;
};

/// The command classes of one session and their wire type ids.
class CommandRegistry {
 public:
  /// Holds the framework's two commands.
  CommandRegistry();

  /// Ids are part of the wire format, so they are spelled out. They must be added in ascending order.
  template <class T>
  void Add(uint16_t id) {
    Add({id, &typeid(T), []() -> Command* { return new T; }});
  }

  size_t Count() const { return entries_.size(); }
  std::optional<uint16_t> IdOf(const std::type_info& type) const;
  /// The wire form, or nothing when the command or one of its members isn't registered. Throws `SerializationError`
  /// when it can't be written.
  std::optional<Bytes> Encode(Command& command) const;
  /// Throws for anything but one whole command.
  std::unique_ptr<Command> Decode(ByteSpan bytes) const;

 private:
  struct Entry {
    uint16_t Id;
    const std::type_info* Type;
    Command* (*Create)();
  };

  void Add(const Entry& entry);
  bool Write(BitStream& stream, Command& command, int depth) const;
  std::unique_ptr<Command> Read(BitStream& stream, int depth) const;

  std::vector<Entry> entries_;
};

}  // namespace tandemere::lockstep
