#pragma once

#include <string>

namespace tandemere::engine {

class Engine;

/// What is in memory, as lines of text that two snapshots can be compared by: the heap's bytes, and each scene's number
/// of objects and of components by class.
std::string MemorySnapshot(const Engine& engine);

/// Hands the heap's free pages back to the system.
void ReleaseFreeMemory();

}  // namespace tandemere::engine
