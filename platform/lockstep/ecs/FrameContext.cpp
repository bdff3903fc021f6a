#include "platform/lockstep/ecs/FrameContext.h"

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/RuntimePlayer.h"

namespace tandemere::lockstep {
namespace {

template <class T>
std::unique_ptr<T> Decode(std::unique_ptr<T> record, ByteSpan bytes) {
  if (bytes.size() > kMaxRecordBytes) throw SerializationError("The record is too large");
  BitStream stream = BitStream::Reader(bytes);
  record->Serialize(stream);
  return record;
}

}  // namespace

FrameContext::FrameContext(const AssetDatabase& assets, ByteSpan runtimeConfig)
    : Game(assets.Game()),
      Assets(assets),
      Schema(assets.Schema()),
      Config(Decode(Game.CreateRuntimeConfig(), runtimeConfig)),
      Map(assets.Get(Config->Map)),
      SimulationConfig(assets.Get(Config->SimulationConfig)),
      Systems(Game.CreateSystems(*Config, SimulationConfig)) {
  Game.AddCommands(Commands, *Config, SimulationConfig);
}

std::unique_ptr<RuntimePlayer> FrameContext::DecodeRecord(ByteSpan bytes) const {
  return Decode(Game.CreateRuntimePlayer(), bytes);
}

}  // namespace tandemere::lockstep
