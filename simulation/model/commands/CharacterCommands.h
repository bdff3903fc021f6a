/*
 * Commands by which a player changes their own character: its action state, its base flags and its
 * lock markers. Each acts on the entity in the player info that Execute is given. The action and
 * flag commands look up the component they need and do nothing when the entity lacks it; the
 * marker commands take their behaviour from a shared template.
 */
#pragma once

#include "simulation/model/Commands.h"
#include "simulation/model/Framework.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

/// Asks for an action state on the sender's character.
class ActionStateCmd final : public Command, public IExecuteCommand {
 public:
  sim::AssetRefActionState AssetRefActionState;

  void Serialize(BitStream& stream) override { BitStreamExtensions::Serialize(stream, AssetRefActionState); }

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* performer = frame.TryGet<ActionPerformer>(player_info.EntityRef)) {
      performer->StartNewState(frame, player_info, AssetRefActionState);
    }
  }
};

/// Changes the base flags of the sender's character.
class CharacterFlagsCmd : public Command, public IExecuteCommand {
 public:
  // The value doesn't tell whether these flags are to be set or unset; the derived command's type
  // does. Both types share this field and its serialization, so a change here alters both.
  CharacterFlags Flags{};

  void Serialize(BitStream& stream) override { stream.Serialize(Flags); }
};

class SetCharacterFlagsCmd final : public CharacterFlagsCmd {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* flags = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef))
      flags->SetFlags(frame, player_info, Flags);
  }
};

class UnsetCharacterFlagsCmd final : public CharacterFlagsCmd {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* flags = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef))
      flags->UnsetFlags(frame, player_info, Flags);
  }
};

// These put a lock marker on the sender's character, or take it off.
class InPartyCmd final : public AddOrRemoveComponentCmd<InParty> {};
class UsingGameLauncherCmd final : public AddOrRemoveComponentCmd<UsingGameLauncher> {};
// The template argument is the marker component that the command works on.
class BrowseBackpackCmd final : public AddOrRemoveComponentCmd<BrowseBackpack> {};

}  // namespace tandemere::sim
