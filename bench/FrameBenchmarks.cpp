/*
 * Times three operations on a lockstep frame that holds a full room: copying it into another
 * frame, taking its checksum and restoring it from bytes. A fixture fills the source frame and
 * leaves the target as the simulation made it. The first copy or restore therefore meets an
 * unfilled target, and later ones overwrite the result of the one before.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Files.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {
namespace {

/// A frame with the components of 64 players of the player-controller model, the larger of the two, and some tiles.
class FullRoom {
 public:
  explicit FullRoom(int64_t tiles) {
    for (int tile = 0; tile < tiles; ++tile) CreateWith<Transform3D, PhysicsCollider3D, Hexagon>();
    for (int player = 0; player < kMaxPlayers; ++player) {
      // A player takes two entities, one with the controller's components and one with the
      // character's, so 64 players and 500 tiles add 2 * 64 + 500 = 628.
      CreateWith<PlayerController, PlayerInput, Avatar, Overlay, VoiceChat>();
      CreateWith<Transform3D, PhysicsCollider3D, PhysicsBody3D, HFSMAgent, PlayerControllerRef,
                 _CharacterPhysicsDataRef, CharacterPhysicsInput, CharacterPhysicsJump, EffectiveContact,
                 EffectiveContactFrame, PresentationID, PresentationFrame>();
    }
  }

  lockstep::Frame& Source() { return *source_; }
  lockstep::Frame& Target() { return *target_; }

 private:
  static Bytes ConfigBytes() {
    RuntimeConfig config;
    config.Map = AssetRef<Map>::FromPath("Maps/TestYard");
    config.SimulationConfig = AssetRef<SimulationConfig>::FromPath(kSimulationConfigPath);
    return RuntimeConfig::ToByteArray(config);
  }

  template <class... Components>
  void CreateWith() {
    // The fold below adds the components to this one entity, in the order of the template
    // arguments.
    const EntityRef entity = source_->Create();
    (source_->Add<Components>(entity), ...);
  }

  // The order of these members matters: the simulation is built on the assets, and both frames
  // come from the simulation. The constructor's body then finds the source frame ready to fill.
  AssetDatabase assets_{Game(), core::JoinPath(core::DefaultContentFolder(), kAssetFolder)};
  Simulation simulation_{assets_, ConfigBytes()};
  std::unique_ptr<lockstep::Frame> source_ = simulation_.CreateFrame();
  std::unique_ptr<lockstep::Frame> target_ = simulation_.CreateFrame();
};

void FullRoomCopy(benchmark::State& state) {
  FullRoom room(state.range());
  for (auto _ : state) room.Target().CopyFrom(room.Source());
}
BENCHMARK(FullRoomCopy)->ArgName("tiles")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void FrameChecksum(benchmark::State& state) {
  FullRoom room(0);
  for (auto _ : state) benchmark::DoNotOptimize(room.Source().Checksum());
}
BENCHMARK(FrameChecksum)->Unit(benchmark::kMicrosecond);

void FrameRestore(benchmark::State& state) {
  FullRoom room(0);
  // Taken once before the loop, so that writing the snapshot stays out of the time for reading it.
  const Bytes snapshot = room.Source().Snapshot();
  for (auto _ : state) room.Target().Restore(snapshot);
  state.counters["snapshot bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(FrameRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tandemere::sim
