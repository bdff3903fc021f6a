#pragma once

#include "simulation/model/commands/BackpackCommands.h"

namespace tandemere::sim {

/// The command that takes out the shipped item of that name.
inline EquipBackpackItemCmd Equip(const std::string& item) {
  EquipBackpackItemCmd command;
  command.BackpackItemData = AssetRefBackpackItemData::FromPath("Backpack/Items#" + item);
  return command;
}

}  // namespace tandemere::sim
