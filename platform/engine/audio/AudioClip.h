#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tandemere::engine {

/// A decoded sound; an asset read from a WAV file.
struct AudioClip {
  std::string Name;
  /// 1 or 2. Only a mono clip is panned by its place in the world.
  int Channels = 1;
  int SampleRate = 44100;
  /// Interleaved by channel.
  std::vector<int16_t> Samples;

  /// Seconds, at pitch 1.
  float Length() const {
    const size_t frames = Samples.size() / Channels;
    return static_cast<float>(frames) / static_cast<float>(SampleRate);
  }
};

/// Decodes a mono or stereo WAV file of 8- to 32-bit integer or 32-bit float samples. Anything else throws an error
/// that begins with `name`.
AudioClip DecodeWav(std::span<const uint8_t> bytes, std::string name);

}  // namespace tandemere::engine
