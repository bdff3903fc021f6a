/*
 * Defines a tiny lockstep game whose whole state is one `Walker` per slot, kept in a global record
 * of the frame. `WalkFrame` turns input into movement and button presses, while `WalkSystem` turns
 * commands and player signals into trace changes and events. `WalkInput` writes the layout that
 * `ApplyInput` reads, so the two must change together. Tests read the outcome through `WalkerOf`.
 */
#include "tests/sessions/WalkGame.h"

#include <cstring>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::testing_support {
namespace {

using namespace lockstep;

constexpr char kContent[] =
    R"([{"class": "Map", "name": "Map"}, {"class": "SimulationConfig", "name": "Config", "EntityCapacity": 64}])";

// Each button takes three integers: released, pressed and current. Three buttons fill bytes 0 to
// 35 and the direction follows at 36; `kPressOffset` points at the pressed flag of the first.
constexpr size_t kButtonBytes = 3 * sizeof(int32_t);
constexpr size_t kPressOffset = sizeof(int32_t);
constexpr size_t kDirectionOffset = 3 * kButtonBytes;
constexpr size_t kInputBytes = kDirectionOffset + sizeof(FPVector2);

struct Walkers {
  std::array<Walker, kMaxPlayers> BySlot;
  TD_RECORD(Walkers, BySlot)
};

// Gives each kind a type and a compile-time id of its own, while receivers can handle them all as
// `WalkEvent`.
template <WalkEventId Kind>
struct EventOf final : WalkEvent {
  static constexpr int kId = static_cast<int>(Kind);
  EventOf() : WalkEvent(Kind) {}
};

template <WalkEventId Kind>
void Raise(Frame& frame, PlayerRef player, int32_t value = 0) {
  WalkEvent& event = frame.Context().Events.Raise<EventOf<Kind>>(frame.Number, frame.IsVerified());
  event.Player = player;
  event.Value = value;
}

class WalkFrame final : public Frame {
 public:
  using Frame::Frame;

 private:
  void ApplyInput(int slot, ByteSpan input) override {
    // The record is looked up once, for slot 0, and reused for the other slots, so slot 0 must be
    // applied first.
    if (slot == 0) walkers_ = &Global<Walkers>();
    Walker& walker = walkers_->BySlot[slot];
    // Input of any other size counts as a released button and no movement. Only the change from up
    // to down counts: pressed, pressed, empty, pressed makes two presses.
    const bool is_pressed = input.size() == kInputBytes && input[kPressOffset] != 0;
    if (is_pressed && !walker.IsPressed) ++walker.Presses;
    walker.IsPressed = is_pressed;
    if (input.size() != kInputBytes) return;

    FPVector2 direction;
    // Copied out because the bytes need not be aligned for an `FPVector2`.
    std::memcpy(&direction, input.data() + kDirectionOffset, sizeof direction);
    walker.X += direction.X;
    walker.Z += direction.Y;
  }

  Walkers* walkers_ = nullptr;
};

class WalkSystem final : public System,
                         public ISignalOnPlayerConnected,
                         public ISignalOnPlayerDisconnected,
                         public ISignalOnPlayerDataSet {
  void Update(Frame& frame) override {
    // Going by slot gives every device the same order of commands, which the trace depends on.
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
      const PlayerRef player = PlayerRef::FromSlot(slot);
      if (const Command* command = frame.GetPlayerCommand(player)) Execute(frame, player, *command);
    }
  }

  void OnPlayerConnected(Frame& frame, PlayerRef player) override { Note<WalkEventId::Connected>(frame, player); }
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override { Note<WalkEventId::Disconnected>(frame, player); }
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override { Note<WalkEventId::DataSet>(frame, player); }

  static void Execute(Frame& frame, PlayerRef player, const Command& command) {
    if (const auto* shout = dynamic_cast<const ShoutCommand*>(&command)) {
      Raise<WalkEventId::PredictedShout>(frame, player, shout->Value);
      // A predicted tick may be simulated again, so the trace and the `Shout` event wait for the
      // verified frame; `PredictedShout` is raised on both kinds.
      if (frame.IsVerified()) Note<WalkEventId::Shout>(frame, player, shout->Value);
    } else if (dynamic_cast<const DivergeCommand*>(&command) && frame.IsLocalPlayer(player)) {
      // Only the sender's device sees the player as local, so its state departs from the others'
      // and the checksums should differ.
      frame.Global<Walkers>().BySlot[player.Slot()].X += 1000;
    }
  }

  template <WalkEventId Kind>
  static void Note(Frame& frame, PlayerRef player, int32_t value = 0) {
    uint32_t& trace = frame.Global<Walkers>().BySlot[player.Slot()].Trace;
    // Multiplying before adding makes the order count: from 0, a random 5 with value 2 gives 7,
    // and then a random 1 with value 0 gives 218. Each note also draws from the frame's generator,
    // so an extra call on one device would shift its later random numbers too.
    trace = trace * 31 + static_cast<uint32_t>(frame.RNG.Next(0, 1 << 16)) + static_cast<uint32_t>(value);
    Raise<Kind>(frame, player, value);
  }
};

}  // namespace

const Walker& WalkerOf(const Frame& frame, PlayerRef player) {
  // The reference points into the frame; copy the walker to compare it with a later tick. A slot
  // out of range throws.
  return frame.Global<Walkers>().BySlot.at(player.Slot());
}

Bytes WalkInput(FPVector2 direction, bool button) {
  Bytes input(kInputBytes);
  for (size_t offset = 0; offset < kDirectionOffset; offset += kButtonBytes) {
    // Only the first button can be down. With `button` set, the three buttons read {0, 1, 1}, {1,
    // 0, 1} and {1, 0, 1}.
    const bool is_down = button && offset == 0;
    const std::array<int32_t, 3> release_press_current = {!is_down, is_down, 1};
    std::memcpy(input.data() + offset, release_press_current.data(), kButtonBytes);
  }
  std::memcpy(input.data() + kDirectionOffset, &direction, sizeof direction);
  return input;
}

void GarbledCommand::Serialize(BitStream& stream) {
  // Writing adds nothing and succeeds, so the failure arises where the command is read back.
  if (stream.IsReading()) throw SerializationError("It is garbled");
}

WalkEvent::WalkEvent(WalkEventId id)
    : EventBase(static_cast<int>(id), id == WalkEventId::PredictedShout ? EventFlags::Client : EventFlags::Synced) {}

// `Assets` receives this object while it is still being built, so an override that it calls from
// its constructor must not touch `Assets` or `Config`. The paths below join the file's name here
// to the asset names in `kContent`.
WalkGame::WalkGame() : Assets(*this, std::vector<AssetFile>{{"Walk", core::Node::Parse(kContent, "Walk.json")}}) {
  Config.Map = AssetRef<Map>::FromPath("Walk#Map");
  Config.SimulationConfig = AssetRef<SimulationConfig>::FromPath("Walk#Config");
}

void WalkGame::RegisterTypes(Schema& schema) const { schema.AddGlobal<Walkers>(); }

std::unique_ptr<RuntimeConfig> WalkGame::CreateRuntimeConfig() const { return std::make_unique<RuntimeConfig>(); }

std::unique_ptr<RuntimePlayer> WalkGame::CreateRuntimePlayer() const { return std::make_unique<WalkPlayer>(); }

std::unique_ptr<Frame> WalkGame::CreateFrame(FrameContext& context) const {
  return std::make_unique<WalkFrame>(context);
}

SystemList WalkGame::CreateSystems(const RuntimeConfig&, const SimulationConfig&) const {
  SystemList systems;
  AddSystem<EntityPrototypeSystem>(systems);
  AddSystem<PlayerConnectedSystem>(systems);
  AddSystem<WalkSystem>(systems);
  return systems;
}

void WalkGame::AddCommands(CommandRegistry& commands, const RuntimeConfig&, const SimulationConfig&) const {
  commands.Add<ShoutCommand>(3);
  commands.Add<DivergeCommand>(4);
  commands.Add<GarbledCommand>(5);
}

}  // namespace tandemere::testing_support
