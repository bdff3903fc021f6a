#pragma once

#include <string_view>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// The life of a tile.
enum class HexagonState : int32_t { DisabledToOff, Off, OffToOn, On, OnToDisable, Disabled };
TD_ENUM_NAMES(HexagonState, DisabledToOff, Off, OffToOn, On, OnToDisable, Disabled)

/// The steps of a round of hexagon jump.
enum class HexagonMatchState : int32_t {
  WarmupRespawnHexagons,
  WarmupTeleportPlayers,
  WarmupEnd,
  MatchTurnOnHexagons,
  MatchRunning,
  MatchWinnerFound,
  MatchEnd
};
TD_ENUM_NAMES(HexagonMatchState, WarmupRespawnHexagons, WarmupTeleportPlayers, WarmupEnd, MatchTurnOnHexagons,
              MatchRunning, MatchWinnerFound, MatchEnd)

/// One tile.
struct Hexagon {
  HexagonState State{};
  /// The tick of its last change of state.
  int32_t Frame = 0;
  /// Tiles are numbered from 0 as they are created.
  int32_t ID = 0;
  TD_RECORD(Hexagon, State, Frame, ID)
  TD_AUTHORED(ID, State)

  void SetState(const lockstep::Frame& frame, HexagonState state) {
    State = state;
    Frame = frame.Number;
  }
  void Respawn(const lockstep::Frame& frame) { SetState(frame, HexagonState::DisabledToOff); }
  void OffToOn(const lockstep::Frame& frame) { SetState(frame, HexagonState::OffToOn); }
  void Disable(const lockstep::Frame& frame) { SetState(frame, HexagonState::OnToDisable); }
};

/// The state of the hexagon-jump round.
struct HexagonMatch {
  static constexpr bool kSingleton = true;

  HexagonMatchState State{};
  /// The tick at which the match phase began.
  int32_t StartedAt = 0;
  EntityRef Winner;
  /// Seconds in the current state.
  FP Elapsed;
  TD_RECORD(HexagonMatch, State, StartedAt, Winner, Elapsed)

  void SetState(HexagonMatchState state) {
    State = state;
    Elapsed = 0;
  }
};

/// On a tile: bring it back once `Offset` ticks have passed since tick `Frame`.
struct RestoreHexagon {
  int32_t Frame = 0;
  int32_t Offset = 0;
  TD_RECORD(RestoreHexagon, Frame, Offset)
};

/// How many ticks a tile spends in each of its passing states.
class HexagonData final : public AssetObject {
 public:
  static constexpr std::string_view kPath = "Resources/DB/Game Modes/Hexagon Jump/Data/HexagonDataAsset";

  int32_t DisableToOff = 0;
  int32_t OffToOnTransition = 0;
  int32_t OnToDisable = 0;
  TD_RECORD(HexagonData, DisableToOff, OffToOnTransition, OnToDisable)
};

}  // namespace tandemere::sim
