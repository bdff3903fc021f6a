#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/Framework.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::sim {

/// Picks the player model and the rules: `TD2` gives each player a controller, the others one character entity.
enum class GameMode : int32_t { Standard, Tag, Fishing, HexagonJump, TD2 };
TD_ENUM_NAMES(GameMode, Standard, Tag, Fishing, HexagonJump, TD2)

/// Switches that the device which starts a session sets for everyone.
struct FeatureFlags {
  static constexpr int32_t kHashSeed = 347;

  /// Adds the portal systems to `GameMode::Standard`.
  Bool32 Portals;
  TD_RECORD(FeatureFlags, Portals)
};

/// Decides everything that runs in a session. It reaches every device unchanged.
class RuntimeConfig final : public lockstep::RuntimeConfig {
 public:
  sim::FeatureFlags FeatureFlags;
  sim::GameMode GameMode = sim::GameMode::Standard;

  /// Throws `SerializationError` for truncated bytes.
  static RuntimeConfig FromByteArray(ByteSpan bytes) {
    RuntimeConfig config;
    BitStream stream = BitStream::Reader(bytes);
    config.Serialize(stream);
    return config;
  }

  void SerializeUserData(BitStream& stream) override { BitStreamExtensions::Serialize(stream, GameMode, FeatureFlags); }
};

/// What a device says about its own player. It is taken as it arrives: the enumerations may hold any value and the
/// texts may be of any length.
class RuntimePlayer final : public lockstep::RuntimePlayer {
 public:
  /// Identifies the user across rejoins.
  std::optional<std::string> AccountID;
  sim::AvatarState AvatarState;
  std::optional<std::string> DisplayName;
  sim::OverlayState OverlayState;
  /// The breakout party that the user is in; absent or empty for none.
  std::optional<std::string> PartyID;
  sim::PlayerJoinMode PlayerJoinMode{};
  sim::PlayerSpawnStrategy PlayerSpawnStrategy{};
  FPVector3 Position;
  /// In degrees.
  FPVector3 RotationEuler;
  sim::VoiceChatState VoiceChatState;

  /// Throws `SerializationError` for truncated bytes.
  static RuntimePlayer FromByteArray(ByteSpan bytes) {
    RuntimePlayer player;
    BitStream stream = BitStream::Reader(bytes);
    player.Serialize(stream);
    return player;
  }

  void SerializeUserData(BitStream& stream) override {
    // The three state records travel as they lie in memory, which includes the avatar's reserved word.
    stream.Serialize(AccountID);
    stream.SerializeBytes(&AvatarState, sizeof AvatarState);
    stream.Serialize(DisplayName);
    stream.SerializeBytes(&OverlayState, sizeof OverlayState);
    BitStreamExtensions::Serialize(stream, PartyID, PlayerJoinMode, PlayerSpawnStrategy, Position, RotationEuler);
    stream.SerializeBytes(&VoiceChatState, sizeof VoiceChatState);
  }
  bool BelongsTo(std::string_view userId) const override { return AccountID == userId; }
};

}  // namespace tandemere::sim

namespace tandemere::lockstep {
class CommandRegistry;
class Schema;
class SimulationConfig;
}  // namespace tandemere::lockstep

namespace tandemere::sim {

/// The folder of the simulation's assets, below the baked content.
inline constexpr std::string_view kAssetFolder = "simulation";
/// The simulation configuration that every map uses.
inline constexpr std::string_view kSimulationConfigPath = "Resources/DB/Configs/SimulationConfig";

/// This game, for the framework's `AssetDatabase`.
const GameDefinition& Game();

/// Adds the game's data-asset classes.
void RegisterAssets(Schema& schema);

/// Adds the game's components and its global record, after the framework's own.
void RegisterComponents(Schema& schema);

namespace DeterministicCommandSetup {

/// Adds the game mode's commands after the framework's two. The same id names different commands in the two player
/// models.
void AddCommandFactoriesUser(CommandRegistry& commands, const RuntimeConfig& gameConfig,
                             const SimulationConfig& simulationConfig);

}  // namespace DeterministicCommandSetup

/// The rules of one legacy game mode.
class GameModeSystemGroup final : public SystemGroup {
 public:
  using SystemGroup::SystemGroup;
};

namespace SystemSetup {

/// A session's top-level systems, in running order. Throws `OutOfRangeError` for an unknown game mode.
SystemList CreateSystems(const RuntimeConfig& gameConfig, const SimulationConfig& simulationConfig);
/// Those of every game mode but `TD2`.
SystemList BootstrapLegacyTD(const RuntimeConfig& gameConfig);

}  // namespace SystemSetup
}  // namespace tandemere::sim
