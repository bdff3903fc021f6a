#pragma once

#include <string>
#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// Times are in beats.
struct Note {
  float Start;
  float Length;
  float Hertz;
};

struct Tune {
  std::vector<Note> Notes;
  float Length = 0;  ///< In beats, closing rests included.
};

/// Reads text, or a list of texts, such as "C4 E4:0.5 - | F#4+Bb4:2": a note or chord, then its beats if not 1.
/// "-" rests and "|" is only for the reader.
Tune ReadTune(const Value& notes);

inline constexpr int kSampleRate = 44100;

/// One channel of samples from -1 to 1.
std::vector<float> SynthesiseSound(const Value& recipe);

/// The bytes of a 16-bit mono .wav file.
std::string ToWav(const std::vector<float>& samples);

}  // namespace tandemere::bake
