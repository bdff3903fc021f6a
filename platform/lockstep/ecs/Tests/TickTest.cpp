/*
 * Steps whole devices and checks which system callbacks and signals run, in what order and under
 * which conditions. Systems write short notes into the frame's scratch storage, and each test
 * takes them out, so an expectation covers what happened since the last take. One game has probes
 * that throw, start disabled or sit in a group; the other announces players and reads their
 * commands.
 */
#include <gmock/gmock.h>

#include "platform/core/Format.h"
#include "platform/lockstep/ecs/System.h"
#include "tests/lockstep/TestGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::lockstep::test {
namespace {

using core::Format;
using testing::ElementsAre;
using testing::IsEmpty;
using Notes = std::vector<std::string>;

// Any interface can serve as a signal: Notify gets a pointer to its method and the arguments to
// pass.
struct ISignalOnPing {
  virtual void OnPing(Frame& frame, int value) = 0;
};

/// Notes every call under its letter. 'T' throws, and 'S' starts disabled.
template <char kLetter>
struct Probe final : System, ISignalOnPing {
  bool StartEnabled() const override { return kLetter != 'S'; }
  void OnInit(Frame& frame) override { Note(frame, "init"); }
  void OnEnabled(Frame& frame) override { Note(frame, "on"); }
  void OnDisabled(Frame& frame) override { Note(frame, "off"); }
  // The note is written before the throw, so it shows that the call took place.
  void Update(Frame& frame) override {
    Note(frame, "update");
    if (kLetter == 'T') throw core::Error("update failed");
  }
  void OnPing(Frame& frame, int value) override {
    Note(frame, Format("ping {}", value));
    if (kLetter == 'T') throw core::Error("ping failed");
  }

  static void Note(Frame& frame, std::string_view what) {
    frame.Scratch<Notes>().push_back(Format("{} {}", kLetter, what));
  }
};

// A type of its own lets the tests enable and disable the group by type.
struct Inner final : SystemGroup {
  using SystemGroup::SystemGroup;
};

struct Doorman final : System, ISignalOnPlayerConnected, ISignalOnPlayerDisconnected, ISignalOnPlayerDataSet {
  void OnPlayerConnected(Frame& frame, PlayerRef player) override {
    frame.Scratch<Notes>().push_back(Format("{} came", player));
  }
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override {
    frame.Scratch<Notes>().push_back(Format("{} went", player));
  }
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override {
    // The cast relies on the game using NamedPlayer as its record, and on the record being stored
    // before the signal is raised.
    const auto& record = static_cast<const NamedPlayer&>(*frame.GetPlayerData(player));
    frame.Scratch<Notes>().push_back(Format("{} is {}", player, record.Name));
  }
  void Update(Frame& frame) override {
    // Without a command the pointer is null, the cast yields null and nothing is noted.
    const auto* const command = dynamic_cast<const NumberCommand*>(frame.GetPlayerCommand(PlayerRef::FromSlot(0)));
    if (command) frame.Scratch<Notes>().push_back(Format("command {}", command->Value));
  }
};

// Leaves an empty list behind, so notes don't carry over into the next expectation.
Notes Take(Device& device) { return std::exchange(device.Frame->Scratch<Notes>(), {}); }

Bytes RecordOf(std::string name) {
  NamedPlayer player;
  player.Name = std::move(name);
  return RuntimePlayer::ToByteArray(player);
}

class Tick : public testing::Test {
 protected:
  Tick() {
    probes_.AddSystems = [](SystemList& systems) {
      // T goes into the inner group, which comes first, so it runs before S and A and its throw
      // could cut them off.
      SystemList inner;
      AddSystem<Probe<'T'>>(inner);
      AddSystem<Inner>(systems, "Inner", std::move(inner));
      AddSystem<Probe<'S'>>(systems);
      AddSystem<Probe<'A'>>(systems);
    };
    door_.AddSystems = [](SystemList& systems) {
      AddSystem<PlayerConnectedSystem>(systems);
      AddSystem<Doorman>(systems);
    };
  }

  TestGame probes_;
  TestGame door_;
  testing_support::LogCapture log_;
};

TEST_F(Tick, GoesOnAfterASystemOrReceiverThrows) {
  Device device(probes_);
  // Every init comes before the first enabling, and S is initialized although it starts disabled.
  EXPECT_THAT(Take(device), ElementsAre("T init", "S init", "A init", "T on", "A on"));
  device.Tick();
  device.Frame->Notify<ISignalOnPing>(&ISignalOnPing::OnPing, 4);
  EXPECT_THAT(Take(device), ElementsAre("T update", "A update", "T ping 4", "A ping 4"));
  // One failure for the update and one for the ping.
  EXPECT_EQ(log_.Failures().size(), 2U);
  EXPECT_EQ(device.Frame->Number, 1);
}

TEST_F(Tick, EnabledBitsAreFrameStateAndCoverGroups) {
  Device device(probes_);
  Frame& frame = *device.Frame;
  Take(device);
  frame.SystemEnable<Probe<'S'>>();
  // Enabling twice is on purpose: the second call changes nothing and gives no further note.
  frame.SystemEnable<Probe<'S'>>();
  frame.SystemDisable<Probe<'A'>>();
  frame.SystemDisable<Inner>();
  frame.Notify<ISignalOnPing>(&ISignalOnPing::OnPing, 1);
  // T is silent because its group is off: it gets no ping, and its own OnDisabled isn't called
  // either.
  EXPECT_THAT(Take(device), ElementsAre("S on", "A off", "S ping 1"));

  Device joiner(probes_);
  joiner.Frame->Restore(frame.Snapshot());
  // Discards the notes from the joiner's own start, so that the next ones stem from the tick.
  Take(joiner);
  joiner.Tick();
  // The enabled bits travelled in the snapshot: A is off and T's group is off, so S alone updates.
  EXPECT_THAT(Take(joiner), ElementsAre("S update"));

  // Copying a fresh frame resets the bits without calling OnEnabled or OnDisabled.
  frame.CopyFrom(*device.Simulation.CreateFrame());
  EXPECT_TRUE(frame.SystemIsEnabled<Probe<'T'>>());
  EXPECT_THAT(Take(device), IsEmpty());
  // Doorman isn't among this game's systems.
  EXPECT_THROW(frame.SystemEnable<Doorman>(), core::ArgumentError);
}

TEST_F(Tick, AnnouncesPlayersOnVerifiedTicksOnly) {
  Device device(door_);
  const Bytes ann = RecordOf("ann");
  TickInput tick{.Verified = false};
  tick.Players[63] = {.Connected = true, .Record = ann};
  // A predicted tick may be rolled back, so the arrival stays unannounced until the same input is
  // verified.
  device.Tick(tick);
  EXPECT_THAT(Take(device), IsEmpty());

  tick.Verified = true;
  device.Tick(tick);
  EXPECT_THAT(Take(device), ElementsAre("Player 63 came", "Player 63 is ann"));

  // Seen from the simulation, player 63 leaves and player 2 arrives in the same tick. Connection
  // changes are announced before the record.
  std::swap(tick.Players[63], tick.Players[2]);
  device.Tick(tick);
  EXPECT_THAT(Take(device), ElementsAre("Player 2 came", "Player 63 went", "Player 2 is ann"));
}

TEST_F(Tick, DropsWhatDoesNotDecodeOrIsNotTheSenders) {
  Device device(door_);
  const Bytes ann = RecordOf("ann");
  // Two bytes of id, 3, and then the value 8 in four bytes, lowest byte first.
  const Bytes command{3, 0, 8, 0, 0, 0};
  const Bytes input{5};
  TickInput tick;
  tick.Players[0] = {.Connected = true, .Input = input, .Command = command, .Record = ann, .VerifiedUserId = "ann"};
  device.Tick(tick);
  EXPECT_THAT(Take(device), ElementsAre("Player 0 came", "Player 0 is ann", "command 8"));
  EXPECT_EQ(device.Frame->Global<Inputs>().BySlot[0], 5);

  const Bytes garbage{0xFE, 0xFF};
  // Decodes well but names someone other than the verified user, so it is dropped like the
  // garbage.
  const Bytes bob = RecordOf("bob");
  for (const Bytes* record : {&garbage, &bob}) {
    tick.Players[0] = {
        .Connected = true, .Input = garbage, .Command = garbage, .Record = *record, .VerifiedUserId = "ann"};
    device.Tick(tick);
  }
  EXPECT_THAT(Take(device), IsEmpty());
  // An input that doesn't decode counts as 0; the earlier 5 isn't kept.
  EXPECT_EQ(device.Frame->Global<Inputs>().BySlot[0], 0);
  EXPECT_EQ(RuntimePlayer::ToByteArray(*device.Frame->GetPlayerData(PlayerRef::FromSlot(0))), ann);
  // Fewer warnings than the six parts dropped in the two ticks, so not every dropped part logs
  // one.
  EXPECT_EQ(log_.Lines(core::LogKind::Warning).size(), 4U);
}

}  // namespace
}  // namespace tandemere::lockstep::test
