#include "simulation/systems/commands/GeneralCommands.h"

#include "platform/core/Guid.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/ToolComponents.h"

namespace tandemere::sim {

void ForceDesyncCmd::Execute(Frame& frame, const PlayerInfo&) const {
  // The device's own randomness, on purpose.
  frame.Add(frame.Create(), Desync{FixedString<128>(core::Guid::New().ToString())});
}

void DeleteSpawnedTuvletsCmd::Execute(Frame& frame, const PlayerInfo&) const {
  for (auto [entity, marker] : frame.Filter<TestTuvlet>()) frame.Add<Destroy>(entity);
}

void LeaveCmd::Serialize(BitStream& stream) { BitStreamExtensions::Serialize(stream, Reason); }

void LeaveCmd::Execute(Frame& frame, const PlayerInfo& playerInfo) const {
  frame.Set(playerInfo.EntityRef, Leave{.Processed = false, .Reason = Reason});
}

}  // namespace tandemere::sim
