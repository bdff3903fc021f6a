#pragma once

namespace tandemere::lockstep {
class Schema;
}

namespace tandemere::sim {

/// Adds the classes of action states and of their atomic actions, which docs/characters.md lists.
void RegisterActionAssets(lockstep::Schema& schema);

}  // namespace tandemere::sim
