#pragma once

#include <cstddef>
#include <cstdint>

namespace tandemere::engine {

/// What a quality level spends on a picture.
struct QualitySettings {
  static constexpr int kHighestLevel = 2;

  /// Level 0 has neither shadows nor smooth edges, 1 has plain shadows, and 2 has soft ones and smooth edges.
  static constexpr QualitySettings OfLevel(int level) {
    if (level <= 0) return {};
    return level == 1 ? QualitySettings{0, 1024, 1} : QualitySettings{4, 1024, 4};
  }

  /// For each pixel; 0 turns anti-aliasing off.
  int Samples = 0;
  /// Texels a side; 0 turns shadows off.
  int ShadowMapSize = 0;
  uint8_t ShadowTaps = 0;
};

/// The work that went into the last picture, shadows included.
struct RenderStatistics {
  size_t DrawCalls = 0;
  size_t Triangles = 0;
};

}  // namespace tandemere::engine
