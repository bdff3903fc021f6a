/*
 * Places named characters in a headless game and steers them, so that simulation tests can start
 * from known positions.
 */
#include "tests/simulation/Characters.h"

#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {

EntityRef CharacterOf(const Frame& frame, const std::string& account_id) {
  return FrameExtensions::TryGetEntityByAccountID(frame, FixedString<128>(account_id)).value_or(EntityRef::None);
}

RuntimePlayer PlayerAt(const std::string& account_id, const FPVector3& position) {
  RuntimePlayer record = HeadlessGame::PlayerNamed(account_id);
  record.PlayerSpawnStrategy = PlayerSpawnStrategy::SessionRestore;
  record.Position = position;
  return record;
}

PlayerInfo JoinAt(HeadlessGame& game, int slot, const std::string& account_id, const FPVector3& position) {
  game.Join(slot, PlayerAt(account_id, position));
  // The character can be looked up only after the simulation has created it, hence the ticks in
  // between. The returned record is a copy and does not follow later ticks.
  game.Tick(40);
  return game.Frame().Get<PlayerInfo>(CharacterOf(game.Frame(), account_id));
}

void FillTheYard(HeadlessGame& game) {
  for (int slot = 0; slot < kMaxPlayers; ++slot) {
    // Rows of eight, 3 apart: slot 10 stands at x = -4, z = -7.
    game.Join(slot, PlayerAt("walker" + std::to_string(slot), {slot % 8 * 3 - 10, 0, slot / 8 * 3 - 10}));
  }
  game.Tick(40);
}

void SteerRoundSquares(HeadlessGame& game, int leg) {
  constexpr FPVector2 kLegs[] = {{0.8_fp, 0.6_fp}, {-0.6_fp, 0.8_fp}, {-0.8_fp, -0.6_fp}, {0.6_fp, -0.8_fp}};
  // Each leg has length 1 and turns a quarter from the last, so four equal legs close a square.
  // Slot 3 on leg 2 takes entry 1. `leg` must not be negative.
  for (int slot = 0; slot < kMaxPlayers; ++slot) game.Steer(PlayerRef::FromSlot(slot), kLegs[(slot + leg) % 4]);
}

}  // namespace tandemere::sim
