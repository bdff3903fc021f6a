/*
 * Synthesises a sound recipe into samples and packs them as a .wav file. Each voice is expanded,
 * its tune read, and its notes added to one growing mix, once per repeat with fresh draws. The
 * echo then works on the whole mix, the loop folds the tail back to the start, and the loudest
 * sample is scaled to the wanted peak. That order matters: folding must catch the echo's tail, and
 * scaling must see the final sums.
 */
#include "tools/bake/Sound/Sound.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace tandemere::bake {

namespace {

float HertzOf(const std::string& name, const Value& where) {
  constexpr std::string_view kSemitones = "C D EF G A B";
  constexpr int kConcertA = 4 * 12 + 9;
  // The index is 0 for a flat, 1 for a natural and 2 for a sharp, and the 1 taken off below makes
  // it -1, 0 or 1. Bb3 is 36 + 11 + 0 - 1 = 46, about 233 Hz.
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
    // The number must reach the end of the word, so "C4:2x" fails. Writing the test as not above 0
    // also rejects a NaN.
    if (result.ec != std::errc() || result.ptr != end || !(beats > 0)) {
      where.Fail(fmt::format("\"{}\" needs a number of beats after its colon", word));
    }
  }
  std::istringstream chord(word.substr(0, colon));
  for (std::string name; std::getline(chord, name, '+');) {
    if (name != "-") tune.Notes.push_back({tune.Length, beats, HertzOf(name, where)});
  }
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

namespace {

constexpr float kLongestSound = 300;
constexpr float kStep = 1.0f / kSampleRate;

// Half a second is 22050 samples. The negated test also catches NaN, and the limit keeps a
// mistyped time from asking for a huge mix.
size_t SamplesIn(float seconds, const Value& where) {
  if (!(seconds >= 0 && seconds <= kLongestSound)) where.Fail("a time must be from 0 to 300 seconds");
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

/// A sine at a multiple of the pitch. `Damping` is how many times faster than the voice it dies away.
struct Partial {
  float Ratio;
  float Level;
  float Damping = 1;
};

// An empty result means noise, which is why a written list needs at least one pair of ratio and
// level.
std::vector<Partial> PartialsOf(const Value& wave) {
  std::vector<Partial> partials;
  if (wave.IsList()) {
    for (const Vec2 partial : wave.Pairs(1)) partials.push_back({partial.x, partial.y});
    return partials;
  }
  // The order must match the names in the next line, since the index of the name is compared with
  // these. An absent wave is a sine.
  enum Wave { Sine, Triangle, Square, Saw, Pluck, Mallet, Bell, Hiss };
  const int kind = wave.Choice({"sine", "triangle", "square", "saw", "pluck", "mallet", "bell", "noise"});
  if (kind == Sine) return {{1, 1}};
  if (kind == Mallet) return {{1, 1}, {4, 0.3f, 4}, {9.2f, 0.08f, 9}};
  if (kind == Bell) return {{1, 1}, {2, 0.35f, 1.5f}, {2.76f, 0.3f, 2}, {5.4f, 0.12f, 4}};
  if (kind == Hiss) return {};
  // A dozen harmonics give the character of these waves without their harshness.
  for (int harmonic = 1; harmonic <= 12; harmonic += kind == Triangle || kind == Square ? 2 : 1) {
    const auto ratio = static_cast<float>(harmonic);
    // A triangle takes odd harmonics with alternating signs: 1, -1/9, 1/25 and so on. The others
    // fall off as 1, 1/2, 1/3, with a square skipping the even ones.
    const float level = kind == Triangle ? (harmonic % 4 == 1 ? 1 : -1) / (ratio * ratio) : 1 / ratio;
    // In a pluck the higher harmonics die away faster, the fourth at four times the rate of the
    // first.
    partials.push_back({ratio, level, kind == Pluck ? ratio : 1});
  }
  return partials;
}

/// A frequency that glides through evenly spaced stops, evenly in pitch.
class Glide {
 public:
  explicit Glide(const Value& stops) {
    if (!stops) return;
    // Stops are kept as octaves, so halfway from 220 to 880 is 440 and not 550. The logarithm
    // needs a frequency above 0.
    for (const Value& stop : stops.OneOrMany()) octaves_.push_back(std::log2(stop.Positive()));
  }

  explicit operator bool() const { return !octaves_.empty(); }
  // Without stops the factor is 1, which leaves a voice that has only notes at the notes' own
  // pitch.
  float At(float progress) const { return *this ? std::exp2(Ramp<float>(octaves_, progress)) : 1; }

 private:
  std::vector<float> octaves_;
};

/// Two smoothing stages in a row: 12 decibels an octave.
class LowPass {
 public:
  float Filter(float sample, float hertz) {
    // For a cutoff above 0 the share lies between 0 and 1, so each stage moves towards its input
    // without overshooting. At 1000 Hz it is about 0.13.
    const float share = 1 - std::exp(-kTau * hertz * kStep);
    first_ += (sample - first_) * share;
    second_ += (first_ - second_) * share;
    return second_;
  }

 private:
  float first_ = 0;
  float second_ = 0;
};

// One voice with its settings read once, so playing several notes draws nothing new. Attack, decay
// and release must be above 0 because they are divisors. Without a decay the divisor is infinite
// and the tone does not die away by itself.
class Voice {
 public:
  explicit Voice(const Value& voice)
      : voice_(voice),
        partials_(PartialsOf(voice["wave"])),
        pitch_(voice["pitch"]),
        low_pass_(voice["lowpass"]),
        high_pass_(voice["highpass"]),
        volume_(voice["volume"] ? voice["volume"].Floats() : std::vector{1.0f}),
        attack_(voice["attack"].Positive(0.004f)),
        decay_(voice["decay"].Positive(kInfinity)),
        release_(voice["release"].Positive(0.03f)),
        vibrato_(voice["vibrato"].Pair(Vec2(0))),
        tremolo_(voice["tremolo"].Pair(Vec2(0))) {
    if (!partials_.empty() && !pitch_ && !voice["notes"]) voice.Fail("needs a \"pitch\" or \"notes\"");
  }

  /// Adds one note, growing the mix to hold it. `hertz` multiplies the voice's own pitch.
  void Play(std::vector<float>& mix, float start, float length, float hertz) const {
    // The release rings on after the note's length, so it needs samples of its own.
    const size_t first = SamplesIn(start, voice_), count = SamplesIn(length + release_, voice_);
    mix.resize(std::max(mix.size(), first + count));
    // New filters for each note keep the state of one from leaking into the next.
    LowPass low, high;
    double cycles = 0;
    for (size_t i = 0; i < count; ++i) {
      const float time = static_cast<float>(i) * kStep, progress = time / length;
      // The vibrato is a rate in hertz and a depth in semitones: [5, 1] swings a semitone either
      // way five times a second.
      const float pitch = hertz * pitch_.At(progress) * std::exp2(vibrato_.y / 12 * std::sin(kTau * vibrato_.x * time));
      // Summing the pitch step by step keeps the phase continuous while the pitch glides;
      // multiplying pitch by time would make it jump.
      cycles += pitch * kStep;
      float sample = partials_.empty() ? Hiss(first + i, time) : Tone(cycles, pitch, time);
      if (low_pass_) sample = low.Filter(sample, low_pass_.At(progress));
      // Taking away the smoothed signal leaves the high part.
      if (high_pass_) sample -= high.Filter(sample, high_pass_.At(progress));
      mix[first + i] += sample * Loudness(time, length);
    }
  }

 private:
  float Hiss(size_t index, float time) const {
    // The index is the place in the whole mix, so notes at different times get different noise,
    // yet each bake repeats it exactly.
    return (2 * Random(MixSeed(voice_.Seed(), index)) - 1) * std::exp(-time / decay_);
  }

  float Tone(double cycles, float pitch, float time) const {
    float sum = 0;
    for (const Partial& partial : partials_) {
      // A partial at or above half the sample rate would fold back as a false lower tone.
      if (pitch * partial.Ratio >= kSampleRate / 2.0f) continue;
      // The whole cycles are dropped in double precision, so the phase stays accurate late in a
      // long note.
      const auto phase = static_cast<float>(glm::fract(cycles * partial.Ratio));
      sum += std::sin(kTau * phase) * partial.Level * std::exp(-time * partial.Damping / decay_);
    }
    return sum;
  }

  float Loudness(float time, float length) const {
    // Rises from 0 over the attack and falls in a straight line after the note's length: with a
    // release of 0.03, half is left 0.015 seconds past the end.
    const float edges = std::min(time / attack_, 1.0f) * glm::clamp(1 - (time - length) / release_, 0.0f, 1.0f);
    // Starts at full volume and dips by the tremolo's depth: 0.4 swings between 1 and 0.6.
    const float wobble = 1 - tremolo_.y * (1 - std::cos(kTau * tremolo_.x * time)) / 2;
    return edges * wobble * Ramp<float>(volume_, time / length);
  }

  Value voice_;
  std::vector<Partial> partials_;  ///< None for noise.
  Glide pitch_;
  Glide low_pass_;
  Glide high_pass_;
  std::vector<float> volume_;
  float attack_;
  float decay_;
  float release_;
  Vec2 vibrato_;
  Vec2 tremolo_;
};

void AddVoice(const Value& voice, float beat, std::vector<float>& mix) {
  voice.AllowOnly({"params", "wave", "pitch", "notes", "start", "length", "repeat", "every", "volume", "attack",
                   "decay", "release", "vibrato", "tremolo", "lowpass", "highpass"});
  const Tune tune = voice["notes"] ? ReadTune(voice["notes"]) : Tune{{{0, 1, 1}}, 1};
  const int repeats = voice["repeat"].Int(1, 1000, 1);
  for (int round = 0; round < repeats; ++round) {
    // The copy has its own seed, so settings read through it may differ each round. The tune and
    // "every" come from the original voice.
    const Value copy = voice.ForCopy(round);
    const Voice player(copy);
    // A voice without notes is one note whose beat is its length.
    const float unit = voice["notes"] ? beat : copy["length"].Positive();
    // Rounds follow each other directly unless "every" is given: a tune of 4 beats at 0.5 seconds
    // puts round 2 at 4 seconds.
    const float start = copy["start"].Float(0) + static_cast<float>(round) * voice["every"].Float(tune.Length * unit);
    for (const Note& note : tune.Notes) {
      // A "length" is in seconds and replaces how long each note sounds, not when the next one
      // starts.
      player.Play(mix, start + note.Start * unit, copy["length"].Positive(note.Length * unit), note.Hertz);
    }
  }
}

void AddEcho(const Value& echo, std::vector<float>& mix) {
  constexpr float kInaudible = 0.002f;
  const Vec2 setting = echo.Pair();
  if (setting.x <= 0 || setting.y <= 0 || setting.y > 0.9f) echo.Fail("expected [seconds, a share of up to 0.9]");
  const size_t delay = SamplesIn(setting.x, echo);
  // Makes room for the repeats until they fall below the threshold. For [0.25, 0.5] that is about
  // 9 repeats, or 2.24 seconds.
  mix.resize(mix.size() + SamplesIn(setting.x * std::log(kInaudible) / std::log(setting.y), echo));
  // Goes upwards so that it reads samples already echoed, and one pass yields the repeats of
  // repeats: 0.5, 0.25, 0.125.
  for (size_t i = delay; i < mix.size(); ++i) mix[i] += mix[i - delay] * setting.y;
}

/// Lays whatever rings on past the end over the beginning, so that the sound repeats without a seam.
void FoldIntoLoop(std::vector<float>& mix, size_t length) {
  // With a length of 4, sample 9 lands on 1. A mix shorter than the loop is only padded with
  // silence.
  for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

void AppendLittleEndian(std::string& bytes, size_t value, int size) {
  // A negative sample wraps when converted to size_t, and its low two bytes are the 16-bit two's
  // complement: -2 gives fe ff.
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::vector<float> SynthesiseSound(const Value& recipe) {
  recipe.AllowOnly({"params", "define", "voices", "tempo", "echo", "loop", "peak"});
  std::vector<float> mix;
  const float beat = 60 / recipe["tempo"].Positive(120);
  for (const Value& voice : recipe["voices"].Items(1)) AddVoice(voice.Expanded(), beat, mix);
  if (recipe["echo"]) AddEcho(recipe["echo"], mix);
  // At least one sample, because the fold takes a remainder by the length.
  if (const Value loop = recipe["loop"]) FoldIntoLoop(mix, std::max<size_t>(SamplesIn(loop.Positive(), loop), 1));

  float loudest = 0;
  for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
  // Must come before the gain, which divides by the loudest sample. An empty mix ends here too.
  if (loudest == 0) recipe["voices"].Fail("the sound is silent");
  // The cap of 1 keeps samples within the range that the 16-bit conversion can hold.
  const float gain = std::min(recipe["peak"].Positive(0.8f), 1.0f) / loudest;
  for (float& sample : mix) sample *= gain;
  return mix;
}

std::string ToWav(const std::vector<float>& samples) {
  constexpr int kSampleBytes = 2, kFormatBytes = 16, kHeaderBytes = 36, kPlainSamples = 1, kChannels = 1;
  const size_t data_bytes = samples.size() * kSampleBytes;
  std::string bytes = "RIFF";
  // This size leaves out the first 8 bytes: two samples give 36 + 4 = 40 in a file of 48.
  AppendLittleEndian(bytes, kHeaderBytes + data_bytes, 4);
  bytes += "WAVEfmt ";
  AppendLittleEndian(bytes, kFormatBytes, 4);
  AppendLittleEndian(bytes, kPlainSamples, 2);
  AppendLittleEndian(bytes, kChannels, 2);
  AppendLittleEndian(bytes, kSampleRate, 4);
  AppendLittleEndian(bytes, kSampleRate * kSampleBytes, 4);
  AppendLittleEndian(bytes, kSampleBytes, 2);
  AppendLittleEndian(bytes, 8 * kSampleBytes, 2);
  bytes += "data";
  AppendLittleEndian(bytes, data_bytes, 4);
  for (const float sample : samples) AppendLittleEndian(bytes, std::lround(sample * INT16_MAX), kSampleBytes);
  return bytes;
}

}  // namespace tandemere::bake
