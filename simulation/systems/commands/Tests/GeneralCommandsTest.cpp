/*
 * Sends general commands through a headless game and checks the frame after the ticks that execute
 * them. Destruction takes effect later than the command, so the first test ticks twice.
 */
#include <gmock/gmock.h>

#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/ToolComponents.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

class GeneralCommands : public testing::Test {
 protected:
  HeadlessGame game_;
  Frame& frame_ = game_.Frame();
};

TEST_F(GeneralCommands, ACompoundCommandRunsItsLegacyMembers) {
  const PlayerRef ann = PlayerRef::FromSlot(3);
  const EntityRef sender = game_.CreateBareCharacter(ann, "ann");
  const EntityRef buddy = game_.CreateBareCharacter(PlayerRef::None, "buddy");
  frame_.Add<TestTuvlet>(buddy);
  CompoundCommand compound;
  const auto leave = std::make_shared<LeaveCmd>();
  leave->Reason = LeaveReason::Prune;
  // The DebugCommand comes first to show that it doesn't keep the members behind it from running.
  compound.Commands = {std::make_shared<DebugCommand>(), std::make_shared<DeleteSpawnedTuvletsCmd>(), leave};

  game_.Send(ann, compound);
  game_.Tick();
  EXPECT_EQ(frame_.Get<Leave>(sender).Reason, LeaveReason::Prune);
  // Taking Leave off again keeps the sender out of the leaving process during the second tick.
  frame_.Remove<Leave>(sender);
  game_.Tick();
  EXPECT_FALSE(frame_.Exists(buddy));
}

TEST_F(GeneralCommands, AForcedDesyncMakesDevicesDiffer) {
  const PlayerRef ann = PlayerRef::FromSlot(0);
  game_.CreateBareCharacter(ann, "ann");
  game_.Send(ann, ForceDesyncCmd());
  const testing::AssertionResult result = game_.TickInLockstep(1);
  // The comparison has to fail here, since each device added a different Guid.
  EXPECT_FALSE(result);
  EXPECT_THAT(result.message(), testing::HasSubstr("Value: "));
}

}  // namespace
}  // namespace tandemere::sim
