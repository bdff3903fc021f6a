#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Pose.h"

namespace tandemere::engine {

/// Clips and signals laid out in time; an asset that a `TimelineDirector` plays. Times are seconds.
struct Timeline {
  struct Placement {
    std::shared_ptr<const AnimationClip> Clip;
    double Start = 0;
    double End = 0;
    /// How far into the clip it begins.
    double Offset = 0;
    double Speed = 1;
  };

  /// The clips of one animator, by start. Clips that overlap cross-fade; in a gap the clip before it holds.
  struct Track {
    std::string Name;
    std::vector<Placement> Clips;
    /// Outside the mask the animator's controller shows.
    BodyMask Mask = BodyMask::Everything();
    /// How long the animator takes to leave its previous pose when the track starts or stops.
    float FadeSeconds = 0;
  };

  struct Cue {
    double Time = 0;
    std::string Signal;
  };

  double Duration = 0;
  std::vector<Track> Tracks;
  /// By time.
  std::vector<Cue> Cues;
};

}  // namespace tandemere::engine
