#pragma once

#include "platform/lockstep/assets/AssetLoader.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/HexagonComponents.h"

namespace tandemere::sim {

// The prototypes that complete their entity. Every other component is just copied from its authored fields.

/// Adds `CharacterFlagsSet` and the character controller's components, where they are missing.
class CharacterPhysicsDataRef_Prototype final : public ComponentPrototypeOf<CharacterPhysicsDataRef> {
  void MaterializeUser(lockstep::Frame& frame, CharacterPhysicsDataRef& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Adds the character controller's components, where they are missing.
class _CharacterPhysicsDataRef_Prototype final : public ComponentPrototypeOf<_CharacterPhysicsDataRef> {
  void MaterializeUser(lockstep::Frame& frame, _CharacterPhysicsDataRef& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Numbers the tile and stamps it with the tick.
class Hexagon_Prototype final : public ComponentPrototypeOf<Hexagon> {
  void MaterializeUser(lockstep::Frame& frame, Hexagon& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Takes the entity's index, and gives the entity its first `PresentationFrame`.
class PresentationID_Prototype final : public ComponentPrototypeOf<PresentationID> {
  void MaterializeUser(lockstep::Frame& frame, PresentationID& result,
                       const PrototypeMaterializationContext& context) const override;
};

}  // namespace tandemere::sim
