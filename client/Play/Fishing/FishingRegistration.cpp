#include "client/Play/Fishing/Runtime/FishingAssets.h"
#include "client/Play/Fishing/Runtime/FishingBars.h"
#include "client/Play/Fishing/Runtime/FishingCamera.h"
#include "client/Play/Fishing/Runtime/FishingCanvasEnabler.h"
#include "client/Play/Fishing/Runtime/FishingCardDetailsController.h"
#include "client/Play/Fishing/Runtime/FishingCommands.h"
#include "client/Play/Fishing/Runtime/FishingLeaderboard.h"
#include "client/Play/Fishing/Runtime/FishingRodButtons.h"
#include "client/Play/Fishing/Runtime/FishingRodController.h"

namespace tandemere::client {

void RegisterFishing(Engine& engine) {
  engine.Register<FishDataAsset, FishingGameDataAsset>();
  engine.Register<FishingRodController, FishingCamera, FishingCommands>();
  engine.Register<FishingRodCastButton, FishingRodHookButton, FishingRodHookButtonAnimation, FishingRodReelButton>();
  engine.Register<FishingCanvasEnabler, FishingCastingProgressBar, FishingCatchingUIController>();
  engine.Register<FishingCardDetailsController, FishingLeaderboard, FishingLeaderboardRow>();
}

}  // namespace tandemere::client
