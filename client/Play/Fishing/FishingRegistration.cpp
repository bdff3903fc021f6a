/*
 * Makes the fishing feature's asset types and components known to the engine in a single call.
 */
#include "client/Play/Fishing/FishingAssets.h"
#include "client/Play/Fishing/FishingBars.h"
#include "client/Play/Fishing/FishingCamera.h"
#include "client/Play/Fishing/FishingCanvasEnabler.h"
#include "client/Play/Fishing/FishingCardDetailsController.h"
#include "client/Play/Fishing/FishingCommands.h"
#include "client/Play/Fishing/FishingLeaderboard.h"
#include "client/Play/Fishing/FishingRodButtons.h"
#include "client/Play/Fishing/FishingRodController.h"

namespace tandemere::client {

void RegisterFishing(Engine& engine) {
  engine.Register<FishDataAsset, FishingGameDataAsset>();
  engine.Register<FishingRodController, FishingCamera, FishingCommands>();
  // Only the concrete buttons are listed; their bases FishingRodButton and PulsingFishingRodButton
  // leave AddSubscriptions pure virtual, so no object of those can exist.
  engine.Register<FishingRodCastButton, FishingRodHookButton, FishingRodHookButtonAnimation, FishingRodReelButton>();
  engine.Register<FishingCanvasEnabler, FishingCastingProgressBar, FishingCatchingUIController>();
  engine.Register<FishingCardDetailsController, FishingLeaderboard, FishingLeaderboardRow>();
}

}  // namespace tandemere::client
