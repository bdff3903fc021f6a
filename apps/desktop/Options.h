#pragma once

#include <string>
#include <vector>

namespace tandemere::desktop {

/// What the desktop client's command line comes to.
struct Options {
  /// For the engine: the given arguments, followed by whichever of -map, -mode and -room they lack.
  std::vector<std::string> Arguments;
  /// Whether no -service was given.
  bool UsesDefaultService = true;
  /// Set when -help was given; nothing is to be run then.
  std::string Help;
};

/// Checks the arguments against the content's maps. Throws ArgumentError for unknown ones, and for those with which no
/// join could succeed. The thread must not have an engine yet.
Options ReadOptions(std::vector<std::string> arguments);

}  // namespace tandemere::desktop
