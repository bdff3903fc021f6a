#pragma once

#include <optional>
#include <string>

#include "simulation/model/Commands.h"

namespace tandemere::sim {

/// A command that carries a line for the log.
class LogCommand : public Command {
 public:
  std::optional<std::string> Message;

  void Serialize(BitStream& stream) override { stream.Serialize(Message); }

 protected:
  LogCommand() = default;
};

/// Writes its message to every device's log, as an error.
class LogErrorCommand final : public LogCommand, public _IExecuteCommand {
 public:
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

/// Creates an entity that has no link to the sender.
class CreateEntityCommand final : public Command, public _IExecuteCommand {
 public:
  AssetRefEntityPrototype EntityPrototype;

  void Serialize(BitStream& stream) override { BitStreamExtensions::Serialize(stream, EntityPrototype); }
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

/// Creates a controller without a player, dressed in a random colour.
class CreateAIControllerCommand final : public Command, public _IExecuteCommand {
 public:
  /// At most 128 characters, or the command is dropped.
  std::optional<std::string> DisplayName;

  void Serialize(BitStream& stream) override { stream.Serialize(DisplayName); }
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

/// Destroys every controller that isn't a human's.
class DestroyAllAIControllersCommand final : public Command, public _IExecuteCommand {
 public:
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

/// Destroys the sender's controller: this is how a participant leaves.
class DestroyPlayerControllerCommand final : public Command, public _IExecuteCommand {
 public:
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

/// Mutes another participant for the sender, or unmutes them. Only the sender is shown the difference.
class SetPlayerMutedCommand final : public Command, public _IExecuteCommand {
 public:
  EntityRef TargetPlayerControllerEntity;
  /// True mutes.
  bool Value = false;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

}  // namespace tandemere::sim
