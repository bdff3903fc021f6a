/*
 * Defines a minimal game for tests of the lockstep engine, and a device that runs it. Its
 * components cover different shapes of data: padded fields, a tag, a singleton with a fixed
 * string, and a set on the frame's heap. A test fills in the game's two hooks, builds a Device
 * from it, and then advances that device's one frame tick by tick.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/FixedString.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/ecs/Simulation.h"

namespace tandemere::lockstep::test {

struct Health {
  int32_t Points = 0;
  /// Follows four bytes of padding.
  FP Armour;
  TD_RECORD(Health, Points, Armour)
};

struct Marked : Tag {
  TD_RECORD(Marked)
};

struct Crown {
  static constexpr bool kSingleton = true;
  FixedString<10> Title;
  TD_RECORD(Crown, Title)
};

// The component owns its set: the set is allocated when the component is added and freed when it
// is removed, so it does not outlive the component on the frame's heap.
struct Friends {
  FrameHeapRef<FrameHashSet<EntityRef>> Set;
  TD_RECORD(Friends, Set)

  void OnAdded(Frame& frame, EntityRef) { frame.Allocate(Set, 1); }
  void OnRemoved(Frame& frame, EntityRef) { frame.Free(Set); }
};

/// Each slot's input is one byte.
struct Inputs {
  std::array<uint8_t, kMaxPlayers> BySlot{};
  TD_RECORD(Inputs, BySlot)
};

struct NumberCommand final : Command {
  int32_t Value = 0;

  void Serialize(BitStream& stream) override { stream.Serialize(Value); }
};

struct NamedPlayer final : RuntimePlayer {
  std::string Name;

  void SerializeUserData(BitStream& stream) override { stream.Serialize(Name); }
  // The name doubles as the user id, and the comparison is exact, so "Ann" does not match "ann".
  bool BelongsTo(std::string_view userId) const override { return userId == Name; }
};

/// A small game of the types above; a test adds its own systems and types.
class TestGame final : public GameDefinition {
 public:
  // The defaults do nothing, so the game can call both hooks without a check; an empty
  // std::function here would throw when called.
  std::function<void(SystemList&)> AddSystems = [](SystemList&) {};
  std::function<void(Schema&)> AddTypes = [](Schema&) {};

  void RegisterTypes(Schema& schema) const override;
  std::unique_ptr<RuntimeConfig> CreateRuntimeConfig() const override;
  std::unique_ptr<RuntimePlayer> CreateRuntimePlayer() const override;
  std::unique_ptr<Frame> CreateFrame(FrameContext& context) const override;
  SystemList CreateSystems(const RuntimeConfig&, const SimulationConfig&) const override;
  void AddCommands(CommandRegistry& commands, const RuntimeConfig&, const SimulationConfig&) const override;
};

/// One device that runs a game on the map "Content#Map" with the configuration "Content#Config".
struct Device {
  // The names must stay "Map" and "Config", because the device's configuration refers to the
  // assets by them.
  static constexpr std::string_view kEmptyContent =
      R"([{"class": "Map", "name": "Map"}, {"class": "SimulationConfig", "name": "Config", "EntityCapacity": 300}])";

  explicit Device(const TestGame& game, std::string_view content = kEmptyContent);

  // The same frame is changed in place, so each call goes on from the state that the last one
  // left.
  void Tick(const TickInput& input = {}) { Simulation.Simulate(*Frame, input); }

  // Each of these three is built from the one before it, so their order must not change.
  AssetDatabase Assets;
  // The qualified type is needed because the member's name hides the type's within this struct.
  lockstep::Simulation Simulation;
  std::unique_ptr<lockstep::Frame> Frame;
};

}  // namespace tandemere::lockstep::test
