#include "client/Play/Tag/Runtime/PotatoIndicator.h"
#include "client/Play/Tag/Runtime/TagGameLeaderboard.h"
#include "client/Play/Tag/Runtime/TagGameTutorial.h"
#include "client/Play/Tag/Runtime/TagGameUI.h"

namespace tandemere::client {

void RegisterTag(Engine& engine) {
  engine.Register<TagGameUI, TagGameTutorial, TagGameLeaderboard, TagGameLeaderboardRow, PotatoIndicator>();
}

}  // namespace tandemere::client
