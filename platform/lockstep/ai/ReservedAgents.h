#pragma once

#include "platform/lockstep/ecs/Record.h"

// Behaviour trees, goal planning and utility agents don't run here. Their components hold nothing; they exist to keep
// their places in a game's order of component types.
namespace tandemere::lockstep {

struct BTAgent : Tag {
  TD_RECORD(BTAgent)
};

struct CompoundBTAgent : Tag {
  TD_RECORD(CompoundBTAgent)
};

struct GOAPAgent : Tag {
  TD_RECORD(GOAPAgent)
};

struct GOAPData : Tag {
  static constexpr bool kSingleton = true;
  TD_RECORD(GOAPData)
};

struct UTAgent : Tag {
  TD_RECORD(UTAgent)
};

}  // namespace tandemere::lockstep
