/*
 * Turns note text into a tune with times in beats and pitches in hertz. Words are read in order,
 * and the tune's length so far is the start of the next word, so several lines run on as one
 * melody.
 */
#include "tools/bake/Sound/Notes.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace tandemere::bake {
namespace {

float HertzOf(const std::string& name, const Value& where) {
  // A letter's index is its semitone above C. F#5 is 5 * 12 + 5 + 2 - 1 = 66, nine above concert A
  // at 57, or about 740 Hz.
  constexpr std::string_view kSemitones = "C D EF G A B";
  constexpr int kConcertA = 4 * 12 + 9;
  const size_t accidental = name.size() == 3 ? std::string_view("b #").find(name[1]) : 1;
  const bool sound = (name.size() == 2 || name.size() == 3) && accidental != std::string_view::npos && name[0] >= 'A' &&
                     name[0] <= 'G' && name.back() >= '0' && name.back() <= '8';
  if (!sound) where.Fail(fmt::format("\"{}\" is not a note such as C4, F#5 or Bb3", name));
  const int semitone = (name.back() - '0') * 12 + static_cast<int>(kSemitones.find(name[0]) + accidental) - 1;
  return 440 * std::exp2(static_cast<float>(semitone - kConcertA) / 12);
}

void AddWord(const std::string& word, const Value& where, Tune& tune) {
  const size_t colon = word.find(':');
  float beats = 1;
  if (colon != std::string::npos) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data() + colon + 1, end, beats);
    if (result.ec != std::errc() || result.ptr != end || !(beats > 0)) {
      where.Fail(fmt::format("\"{}\" needs a number of beats after its colon", word));
    }
  }
  std::istringstream chord(word.substr(0, colon));
  for (std::string name; std::getline(chord, name, '+');) {
    // The notes of a chord share one start, and a rest adds none.
    if (name != "-") tune.Notes.push_back({tune.Length, beats, HertzOf(name, where)});
  }
  // Moves on once per word, so "C4 E4:0.5 - F4" starts F4 at beat 2.5.
  tune.Length += beats;
}

}  // namespace

Tune ReadTune(const Value& notes) {
  Tune tune;
  for (const Value& line : notes.OneOrMany()) {
    std::istringstream words(line.Text());
    for (std::string word; words >> word;) {
      if (word != "|") AddWord(word, line, tune);
    }
  }
  return tune;
}

}  // namespace tandemere::bake
