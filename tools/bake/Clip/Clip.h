#pragma once

#include <string>
#include <vector>

#include "tools/bake/Model/Rig.h"

namespace tandemere::bake {

/// A clip sampled at even times, in the game's space.
struct Clip {
  /// One bone's pose relative to its parent, at each of the times.
  struct Track {
    std::vector<Quat> Rotations;
    std::vector<Vec3> Positions;  ///< Empty for a bone that only turns.
  };

  std::string Name;
  bake::Rig Rig;
  bool Loops = false;
  std::vector<float> Times;
  std::vector<Track> Tracks;  ///< One for each bone.
};

Clip BuildClip(const Value& recipe, const std::string& name);

}  // namespace tandemere::bake
