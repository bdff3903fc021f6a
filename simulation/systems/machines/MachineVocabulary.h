#pragma once

namespace tandemere::lockstep {
class Schema;
}

namespace tandemere::sim {

/// Adds the game's decisions, functions and actions for state machines, which docs/characters.md lists.
void RegisterMachineVocabulary(lockstep::Schema& schema);

}  // namespace tandemere::sim
