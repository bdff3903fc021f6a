#pragma once

#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Command.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

struct PlayerController;

/// A command of the legacy model. `playerInfo` belongs to the sender's character.
class IExecuteCommand {
 public:
  virtual void Execute(Frame& frame, const PlayerInfo& playerInfo) const = 0;
  /// False for a command in which the sender plays no part, and which can therefore run before they have a character.
  virtual bool ActsOnSender() const { return true; }

 protected:
  ~IExecuteCommand() = default;
};

/// A command of the player-controller model. It runs with the sender's controller.
class _IExecuteCommand {
 public:
  virtual void Execute(Frame& frame, EntityRef playerControllerEntity, PlayerController playerController) const = 0;

 protected:
  ~_IExecuteCommand() = default;
};

/// Executes `command` if it implements `Interface`. What it throws is logged and goes no further.
template <class Interface, class... Arguments>
void ExecuteOne(const Command* command, Frame& frame, const Arguments&... arguments) {
  if (const auto* executable = dynamic_cast<const Interface*>(command)) {
    core::Guarded([&] { executable->Execute(frame, arguments...); });
  }
}

/// Calls `visit` with each member of a compound command in order, or else with `command` itself, which may be null.
template <class Visit>
void ForEachMember(const Command* command, const Visit& visit) {
  if (const auto* compound = dynamic_cast<const CompoundCommand*>(command)) {
    for (const auto& member : compound->Commands) visit(member.get());
  } else {
    visit(command);
  }
}

/// `ExecuteOne` for a command that may be null or compound.
template <class Interface, class... Arguments>
void ExecuteAll(const Command* command, Frame& frame, const Arguments&... arguments) {
  ForEachMember(command, [&](const Command* member) { ExecuteOne<Interface>(member, frame, arguments...); });
}

/// A command that switches a marker on or off.
class IAddOrRemoveComponentCmd {
 public:
  bool Value = false;
};

/// Adds `T` to the sender's character if `Value`, and otherwise removes it. Systems react to the component's signals.
template <class T>
class AddOrRemoveComponentCmd : public Command, public IExecuteCommand, public IAddOrRemoveComponentCmd {
 public:
  void Serialize(BitStream& stream) override { stream.Serialize(Value); }

  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override {
    if (Value) {
      frame.Add<T>(playerInfo.EntityRef);
    } else {
      frame.Remove<T>(playerInfo.EntityRef);
    }
  }
};

/// The variant that only ever adds `T`, whatever `Value` the sender set or the wire carried.
template <class T>
class AddComponentCmd : public AddOrRemoveComponentCmd<T> {
 public:
  void Serialize(BitStream& stream) override {
    this->Value = true;
    bool bit = true;
    stream.Serialize(bit);
  }
};

}  // namespace tandemere::sim
