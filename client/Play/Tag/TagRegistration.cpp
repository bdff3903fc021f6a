/*
 * Registers the tag game's five client types, from its UI to the potato indicator, with the engine
 * in one call.
 */
#include "client/Play/Tag/PotatoIndicator.h"
#include "client/Play/Tag/TagGameLeaderboard.h"
#include "client/Play/Tag/TagGameTutorial.h"
#include "client/Play/Tag/TagGameUI.h"

namespace tandemere::client {

void RegisterTag(Engine& engine) {
  engine.Register<TagGameUI, TagGameTutorial, TagGameLeaderboard, TagGameLeaderboardRow, PotatoIndicator>();
}

}  // namespace tandemere::client
