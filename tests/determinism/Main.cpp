// Plays a scripted match in each game mode and prints how it ended. Every build must print what recorded.txt holds;
// after changing a rule or the simulation's content on purpose, write this program's output there.

#include <cstdio>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/setup/Game.h"
#include "tests/determinism/ScriptedMatch.h"

namespace tandemere::sim {
namespace {

constexpr int kTicks = 60 * 60;

/// Idle simulations always agree, so each match must also show that its game was played: the bots moved, the event
/// that tells of the game was raised, and predictions went wrong often enough that a device would have rolled back.
template <class Proof>
void Play(const AssetDatabase& assets, const ScriptedMatch::Setup& setup) {
  ScriptedMatch match(assets, setup);
  match.Play(kTicks);
  const std::string proof = core::TypeName(typeid(Proof));
  const auto fail = [&setup](std::string_view what) {
    throw core::InvalidOperationError(core::Format("{0}: {1}", setup.Mode, what));
  };
  if (match.Count<Proof>() == 0) fail(core::Format("raised no {0}", proof));
  if (match.Movers() < ScriptedMatch::kBots) fail(core::Format("only {0} bots walked", match.Movers()));
  if (match.Rollbacks() == 0) fail("every prediction came true");
  std::puts(core::Format("{0:<12} {1:016x} {2:016x}  {3} walked  {4} rollbacks  {5} {6}", setup.Mode, match.Checksum(),
                         match.PredictedChecksum(), match.Movers(), match.Rollbacks(), match.Count<Proof>(), proof)
                .c_str());
}

void PlayAll(const std::string& content_folder) {
  const AssetDatabase assets(Game(), core::JoinPath(content_folder, kAssetFolder));
  Play<EventCoinFlipped>(assets, {GameMode::Standard, "Maps/Clubs_Large"});
  Play<EventOnPlayerLost>(assets, {GameMode::Tag, "Maps/Forest_Large", "Tag/Match#Entity"});
  Play<EventFishCaught>(assets, {GameMode::Fishing, "Maps/Fishing_Large", "Fishing/Match#Entity"});
  Play<EventOnHexagonGamePlayerWon>(assets, {GameMode::HexagonJump, "Maps/Hexagon_Small", "Hexagon/Match#Entity"});
  Play<EventPlayerControlledEntitySpawned>(assets, {GameMode::TD2, "Maps/TD2Template"});
}

}  // namespace
}  // namespace tandemere::sim

int main(int argc, char** argv) {
  using namespace tandemere;
  return core::Guarded([&] { sim::PlayAll(argc > 1 ? argv[1] : core::DefaultContentFolder()); }) ? 0 : 1;
}
