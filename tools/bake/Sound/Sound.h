#pragma once

#include <string>
#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

inline constexpr int kSampleRate = 44100;

/// One channel of samples from -1 to 1.
std::vector<float> SynthesiseSound(const Value& recipe);

/// The bytes of a 16-bit mono .wav file.
std::string ToWav(const std::vector<float>& samples);

}  // namespace tandemere::bake
