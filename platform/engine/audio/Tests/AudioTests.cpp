/*
 * Checks the WAV decoder on files assembled in memory, and audio sources by what a loopback mixer
 * puts out. The fixture writes a synthetic tone, loads a scene with a listener and a speaker, and
 * measures level and pitch over a short stretch of mixed samples. Levels are mostly compared with
 * an earlier reading from the same test, so they don't depend on the device's absolute gain. A
 * variant with sound off covers the clock that sources keep for themselves.
 */
#include <gmock/gmock.h>

#include "platform/engine/audio/AudioMixer.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using namespace std::string_literals;

// Lowest byte first, as WAV stores numbers. Higher bytes are dropped, so `Bytes(-2, 2)` gives FE
// FF.
std::string Bytes(uint32_t value, size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

/// At 22050 Hz, and with a chunk of odd size to skip.
std::string Wav(const std::string& samples, int bits = 16, int channels = 1, int encoding = 1) {
  // The byte rate and block alignment are left at 0, so the decoder has to manage without them.
  const std::string format =
      Bytes(encoding, 2) + Bytes(channels, 2) + Bytes(22050, 4) + Bytes(0, 4) + Bytes(0, 2) + Bytes(bits, 2);
  // The odd chunk declares 1 byte but takes 2, because RIFF pads chunks to an even size. The `s`
  // suffix keeps that null byte in the string.
  const std::string chunks =
      "fmt " + Bytes(16, 4) + format + "note" + Bytes(1, 4) + "x\0"s + "data" + Bytes(samples.size(), 4) + samples;
  return "RIFF" + Bytes(chunks.size() + 4, 4) + "WAVE" + chunks;
}

AudioClip Decode(const std::string& file) { return DecodeWav(std::vector<uint8_t>(file.begin(), file.end()), "x.wav"); }

TEST(Wav, DecodesEachEncoding) {
  // 8-bit samples are unsigned around 128: (192 - 128) * 256 = 16384, and 0 becomes -32768.
  EXPECT_THAT(Decode(Wav("\xC0\x00"s, 8)).Samples, ElementsAre(16384, -32768));
  EXPECT_THAT(Decode(Wav(Bytes(-2, 2) + Bytes(300, 2), 16, 2)).Samples, ElementsAre(-2, 300));
  // The upper 16 bits are kept and the low byte is dropped without rounding.
  EXPECT_THAT(Decode(Wav(Bytes(0x1234FF, 3), 24)).Samples, ElementsAre(0x1234));
  // These are the bits of -0.5f and 2.0f: the first is scaled by 32767 and truncated toward zero,
  // the second is clamped.
  EXPECT_THAT(Decode(Wav(Bytes(0xBF000000, 4) + Bytes(0x40000000, 4), 32, 1, 3)).Samples, ElementsAre(-16383, 32767));
}

TEST(Wav, RefusesDamagedAndUnsupportedFiles) {
  const std::string good = Wav("abcd");
  // In turn: no samples, three channels, zero bits per sample, and an encoding that is neither
  // integer nor float.
  std::vector<std::string> files = {Wav(""), Wav("abcdef", 16, 3), Wav("abcd", 0), Wav("abcd", 16, 1, 2)};
  // Every shorter prefix has to fail, even one that lacks just the last byte of the samples.
  for (size_t size = 0; size < good.size(); ++size) files.push_back(good.substr(0, size));
  for (const std::string& file : files) {
    EXPECT_THAT([&] { Decode(file); }, ThrowsMessage<core::ContentError>(HasSubstr("x.wav")));
  }
}

/// One second at 441 Hz: the first half at amplitude 0.5 and the second at 0.25.
std::string Tone() {
  std::string samples;
  // A cycle takes 50 samples, and 22050 / 50 = 441 Hz.
  for (int i = 0; i < 22050; ++i) {
    const float amplitude = i < 11025 ? 16384 : 8192;
    samples += Bytes(static_cast<int>(amplitude * std::sin(2 * kPi * static_cast<float>(i % 50) / 50)), 2);
  }
  return Wav(samples);
}

class AudioTest : public ::testing::Test {
 protected:
  struct Heard {
    /// Root mean square.
    float Left = 0;
    float Right = 0;
    float Hertz = 0;
  };

  // `folder_` is declared before `engine_`, so its path exists when the engine is built. The tone
  // has to be written before the scene that names it is loaded.
  explicit AudioTest(SoundMode mode = SoundMode::Loopback) : engine_({.ContentFolder = folder_.Path(), .Sound = mode}) {
    folder_.Write("tone.wav", Tone());
    // Turned by 90 degrees, the listener faces +x and has -z on its right.
    Scene& scene = engine_.Load(R"([{"name": "Ears", "rotation": [0, 90, 0], "components": {"AudioListener": {}}},
        {"name": "Speaker", "components": {"AudioSource": {"clip": "tone.wav", "minDistance": 2}}}])");
    source_ = scene.Find("Speaker")->Get<AudioSource>();
  }

  /// Lets a frame pass and the mixer settle for 0.05 s, then measures 0.2 s.
  Heard Listen() {
    engine_.RunFrames();
    std::vector<float> samples(2 * 2205);
    mixer_.Mix(samples);
    samples.resize(2 * 8820);
    mixer_.Mix(samples);
    Heard heard;
    for (size_t i = 0; i < samples.size(); i += 2) {
      heard.Left += samples[i] * samples[i];
      heard.Right += samples[i + 1] * samples[i + 1];
      // Counts upward zero crossings on the left. The window is 0.2 s, so each one adds 5 Hz.
      if (i > 0 && samples[i - 2] < 0 && samples[i] >= 0) heard.Hertz += 5;
    }
    // Another frame lets the source read back the time that mixing has just advanced.
    engine_.RunFrames();
    return {std::sqrt(heard.Left / 8820), std::sqrt(heard.Right / 8820), heard.Hertz};
  }

  Heard PlayAndListen() {
    source_->Play();
    return Listen();
  }

  testing_support::TemporaryFolder folder_;
  testing_support::TestEngine engine_;
  AudioMixer& mixer_ = engine_->Get<AudioMixer>();
  Handle<AudioSource> source_;
};

TEST_F(AudioTest, IsHeardAtItsPitchVolumeAndMasterLevel) {
  EXPECT_EQ(Listen().Left, 0);
  const Heard full = PlayAndListen();
  EXPECT_NEAR(full.Hertz, 441, 5);
  EXPECT_NEAR(full.Left, 0.23f, 0.05f) << "0.35 in the file, shared between two speakers";
  EXPECT_NEAR(full.Right, full.Left, 1e-3f);

  source_->Pitch = 1.5f;
  source_->Volume = 0.5f;
  const Heard changed = PlayAndListen();
  EXPECT_NEAR(changed.Hertz, 661.5f, 5);
  EXPECT_NEAR(changed.Left / full.Left, 0.5f, 0.01f);

  mixer_.SetParameter("MasterVolume", -20);
  // -20 dB is a tenth, and the volume is still 0.5: 0.1 * 0.5 = 0.05.
  EXPECT_NEAR(PlayAndListen().Left / full.Left, 0.05f, 0.002f);
  mixer_.SetParameter("MasterVolume", -144);
  EXPECT_LT(PlayAndListen().Left, 1e-6f);
}

TEST_F(AudioTest, SeeksEndsAndLoops) {
  const float loud = PlayAndListen().Left;
  EXPECT_NEAR(source_->PlaybackTime(), 0.25f, 0.001f);
  source_->Seek(0.7f);
  // Measured from 0.75 s to 0.95 s, in the quieter half. The next 0.25 s runs past the end.
  EXPECT_NEAR(PlayAndListen().Left / loud, 0.5f, 0.01f);
  Listen();
  EXPECT_FALSE(source_->IsPlaying());

  source_->Loop = true;
  source_->Seek(2.97f);
  // Playback wraps to 0.97 s, and the 0.05 s of settling carries it over the seam to 0.02 s, so
  // the loud half is measured.
  EXPECT_NEAR(PlayAndListen().Left / loud, 1, 0.01f);
  EXPECT_NEAR(source_->PlaybackTime(), 0.22f, 0.001f);
  source_->Object().SetActive(false);
  EXPECT_LT(PlayAndListen().Left, 1e-6f);
}

TEST_F(AudioTest, APlacedSoundFadesWithDistanceAndComesFromItsSide) {
  source_->Object().SetPosition({8, 0, 0});
  const float flat = PlayAndListen().Left;
  source_->SpatialBlend = 1;
  EXPECT_NEAR(Listen().Left / flat, 0.25f, 0.01f) << "straight ahead, at four times the minimum distance";
  source_->SpatialBlend = 0.5f;
  // Halfway between the flat gain of 1 and the placed gain of 2 / 8: 0.625.
  EXPECT_NEAR(PlayAndListen().Left / flat, 0.625f, 0.01f);

  source_->SpatialBlend = 1;
  source_->Object().SetPosition({0, 0, -2});
  const Heard beside = PlayAndListen();
  EXPECT_GT(beside.Right, 4 * beside.Left);
}

class SilentAudioTest : public AudioTest {
 protected:
  SilentAudioTest() : AudioTest(SoundMode::None) {}
};

TEST_F(SilentAudioTest, PlaybackTimeAdvancesWithNoDevice) {
  // Playback has to ignore the time scale: 0.1 + 0.4 * 2 = 0.9 s, and another 0.1 s of real time
  // passes the end at 1 s.
  engine_->Time().TimeScale = 0;
  source_->Pitch = 2;
  source_->Seek(0.1f);
  source_->Play();
  engine_.RunFor(0.4);
  EXPECT_NEAR(source_->PlaybackTime(), 0.9f, 1e-3f);
  engine_.RunFor(0.1);
  EXPECT_FALSE(source_->IsPlaying());

  source_->Loop = true;
  source_->Play();
  engine_.RunFor(1.2);
  EXPECT_TRUE(source_->IsPlaying());
  // 1.2 * 2 = 2.4 s, which wraps to 0.4 s.
  EXPECT_NEAR(source_->PlaybackTime(), 0.4f, 1e-3f);
}

}  // namespace
}  // namespace tandemere::engine
