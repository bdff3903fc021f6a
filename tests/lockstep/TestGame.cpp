/*
 * Supplies the parts that the lockstep engine asks a game for: its types, configuration, players,
 * frames, systems and commands. The hooks of TestGame run inside these methods, so a test extends
 * the game without deriving from it.
 */
#include "tests/lockstep/TestGame.h"

#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep::test {
namespace {

class TestFrame final : public Frame {
 public:
  using Frame::Frame;

 private:
  void ApplyInput(int slot, ByteSpan input) override {
    // The check comes before the write, so a refused input leaves the slot's old value. An empty
    // input is stored as 0.
    if (input.size() > 1) throw SerializationError("The input is too long");
    Global<Inputs>().BySlot[slot] = input.empty() ? 0 : input[0];
  }
};

// The seed is fixed, so that devices start from equal configurations.
Bytes ConfigBytes() {
  RuntimeConfig config;
  config.Seed = 7;
  config.Map = AssetRef<Map>::FromPath("Content#Map");
  config.SimulationConfig = AssetRef<SimulationConfig>::FromPath("Content#Config");
  return RuntimeConfig::ToByteArray(config);
}

}  // namespace

void TestGame::RegisterTypes(Schema& schema) const {
  schema.AddComponent<Health>();
  schema.AddComponent<Marked>();
  schema.AddComponent<Crown>();
  schema.AddComponent<Friends>();
  schema.AddGlobal<Inputs>();
  // The test's own types come after the built-in ones.
  AddTypes(schema);
}

std::unique_ptr<RuntimeConfig> TestGame::CreateRuntimeConfig() const { return std::make_unique<RuntimeConfig>(); }

std::unique_ptr<RuntimePlayer> TestGame::CreateRuntimePlayer() const { return std::make_unique<NamedPlayer>(); }

std::unique_ptr<Frame> TestGame::CreateFrame(FrameContext& context) const {
  return std::make_unique<TestFrame>(context);
}

SystemList TestGame::CreateSystems(const RuntimeConfig&, const SimulationConfig&) const {
  SystemList systems;
  AddSystems(systems);
  return systems;
}

void TestGame::AddCommands(CommandRegistry& commands, const RuntimeConfig&, const SimulationConfig&) const {
  commands.Add<NumberCommand>(3);
}

// The file name "Content" and the assets' names form the paths in ConfigBytes, so `content` must
// define both "Map" and "Config".
Device::Device(const TestGame& game, std::string_view content)
    : Assets(game, std::vector<AssetFile>{{"Content", core::Node::Parse(content, "Content.json")}}),
      Simulation(Assets, ConfigBytes()),
      Frame(Simulation.CreateFrame()) {}

}  // namespace tandemere::lockstep::test
