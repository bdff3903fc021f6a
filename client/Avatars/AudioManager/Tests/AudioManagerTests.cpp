/*
 * Tests sound from the manager's ids up to the mixed samples. The Audio tests call a test client's
 * manager or load small scenes from JSON, and advance time by running the engine; the last test
 * joins whole maps and measures what the mixer puts out. Each test has a client of its own.
 */
#include <gmock/gmock.h>

#include <set>

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"
#include "platform/engine/audio/AudioMixer.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

class Audio : public ::testing::Test {
 protected:
  // Declared first because audio_ is resolved from it while the fixture is being constructed.
  testing_support::TestClient client_;
  AudioManager& audio_ = client_.Resolve<AudioManager>();
  // 100 samples at 100 a second make exactly one second.
  std::shared_ptr<AudioClip> one_second_ =
      std::make_shared<AudioClip>(AudioClip{"Hum", 1, 100, std::vector<int16_t>(100)});
};

TEST_F(Audio, IsSilentUntilTheHostSetsTheVolume) {
  const AudioMixer& mixer = client_.Resolve<AudioMixer>();
  EXPECT_EQ(mixer.Parameter(AudioMixer::kMasterVolume), -144);
  // 0.1 gives -100 dB, a steeper curve than 20 * log10, which would give -20. 7 comes out as full
  // volume, 0 dB, and NaN as the same -144 as before any message.
  for (const auto& [volume, decibels] : {std::pair{0.1f, -100.f}, {7.f, 0.f}, {NAN, -144.f}}) {
    client_.Host.Deliver(FBSetEngineAudioVolumeRequest{volume});
    client_.Engine.RunFrames();
    EXPECT_NEAR(mixer.Parameter(AudioMixer::kMasterVolume), decibels, 1e-3) << volume;
  }
  EXPECT_EQ(client_.Host.Sent<FBSetEngineAudioVolumeResponse>().size(), 3u);
}

TEST_F(Audio, AOneShotLastsItsLengthOverItsPitchAndItsOldIdStopsNobodyElse) {
  // Equal bounds fix the pitch at 0.5, so the clip takes 1 / 0.5 = 2 seconds: it still plays at
  // 1.9 and is over at 2.1.
  const int64_t low = audio_.PlayAudio(one_second_, {.PitchVariationMin = 0.5f, .PitchVariationMax = 0.5f});
  client_.Engine.RunFor(1.9);
  EXPECT_TRUE(audio_.IsPlaying(low));
  EXPECT_THROW(audio_.PlayAudio(one_second_, {.Id = low}), ArgumentError);
  client_.Engine.RunFor(0.2);
  EXPECT_FALSE(audio_.IsPlaying(low));

  const int64_t next = audio_.PlayAudio(one_second_, {});
  // The pool may have given the ended sound's instance to the new one, so a stale id must not
  // reach it.
  audio_.StopAudio(low);
  EXPECT_TRUE(audio_.IsPlaying(next));
  EXPECT_EQ(audio_.PlayAudio(one_second_, {.Id = low}), low);
}

TEST_F(Audio, ALoopEndsWithWhatItIsAttachedTo) {
  Scene& scene = client_.Engine->GetScenes().Active();
  SceneObject& hidden = scene.AddObject("Hidden");
  SceneObject& destroyed = scene.AddObject("Destroyed");
  const int64_t first = audio_.PlayAudio(one_second_, {.TransformToAttach = &hidden, .Loop = true});
  const int64_t second = audio_.PlayAudio(one_second_, {.TransformToAttach = &destroyed, .Loop = true});
  client_.Engine.RunFor(1.5);
  ASSERT_TRUE(audio_.IsPlaying(first) && audio_.IsPlaying(second));
  hidden.SetActive(false);
  destroyed.Destroy();
  client_.Engine.RunFrames();
  EXPECT_FALSE(audio_.IsPlaying(first) || audio_.IsPlaying(second));
  // The pooled instance must not stay behind under the object it was attached to.
  EXPECT_TRUE(hidden.Children().empty());
  EXPECT_TRUE(audio_.IsPlaying(audio_.PlayAudio(one_second_, {})));
}

TEST_F(Audio, ABankHandsOutAnEventsClipsInTheAskedOrder) {
  // Loading this also runs the installer, which gives the bank to the manager; the PlayAudio calls
  // at the end rely on that.
  AudioBank& bank = *client_.Engine
                         .Load(R"({"components": {
      "AudioBankInstaller": {"audioBankReference": "."},
      "AudioBankReference": {"audioBank": {"elements": [
          {"audioEvent": {"name": "Step"}, "audioClip": ["players/step_left.wav", "players/step_right.wav",
                                                        "hexagon/pop.wav"]},
          {"audioEvent": {"name": "Hush"}, "audioClip": []}]}}}})")
                         .FindComponent<AudioBankReference>()
                         ->Bank;
  const auto event = [this](std::string_view name) {
    AudioEventRef event;
    ReadField(Node::Parse(Format(R"({{"name": "{0}"}})", name)), event, {client_.Engine->Content()});
    return event;
  };
  const AudioEventRef step = event("Step");
  const auto next = [&](GetAudioOrder order) {
    const std::string& name = Require(bank.TryGetAudioClipFromEvent(step.get(), order), "clip").Name;
    return name.substr(name.rfind('/') + 1);
  };
  using enum GetAudioOrder;
  // As indices, the cyclic plays run 0, 1, 2, 0, 1. Default then leaves 0 as the last choice, so
  // the next cyclic play gives 1.
  const std::vector<std::pair<GetAudioOrder, std::string>> plays{
      {Cyclic, "step_left.wav"},
      {Cyclic, "step_right.wav"},
      {Cyclic, "pop.wav"},
      {Cyclic, "step_left.wav"},
      {Cyclic, "step_right.wav"},
      {Default, "step_left.wav"},
      {Default, "step_left.wav"},
      // Every order leaves its choice for the next cycle to go on from.
      {Cyclic, "step_right.wav"}};
  for (const auto& [order, clip] : plays) EXPECT_EQ(next(order), clip) << static_cast<int>(order);
  std::set<std::string> drawn;
  // With even draws, 100 of them miss one of the three clips with a chance of about 3 * (2/3)^100,
  // far below one in a billion.
  for (int i = 0; i < 100; ++i) drawn.insert(next(Random));
  EXPECT_EQ(drawn.size(), 3u);

  for (const char* name : {"Hush", "Unknown"}) EXPECT_EQ(audio_.PlayAudio(event(name), {}), kNoAudioId) << name;
  EXPECT_EQ(audio_.PlayAudio(nullptr, {}), kNoAudioId);
  EXPECT_NE(audio_.PlayAudio(step, {}), kNoAudioId);
}

TEST_F(Audio, ASoundtrackNeverPlaysOneClipTwiceInARowAndRepeatsALoneOne) {
  for (const auto& [soundtrack, changes] :
       {std::pair{R"(["players/step_left.wav", "players/step_right.wav"])", true}, {R"(["hexagon/pop.wav"])", false}}) {
    // The source is authored as looping to show that the player turns that off.
    const Scene& scene = client_.Engine.Load(
        Format(R"({{"components": {{"AudioSource": {{"loop": true}}, "RandomAudioPlayer": {{"soundtrack": {0}}}}}}})",
               soundtrack));
    const AudioSource& source = *scene.FindComponent<AudioSource>();
    std::vector<const AudioClip*> played;
    float last_time = 0;
    for (int frame = 0; frame < 120; ++frame) {
      client_.Engine.RunFrames();
      // It starts the next clip in the frame after the last one ended.
      if (!source.IsPlaying()) {
        // Makes the next start count as a new clip even when the same one plays again, as its
        // playback time is below infinity.
        last_time = kInfinity;
        continue;
      }
      // A clip has started when another one plays, or the same one has gone back to its beginning.
      if (played.empty() || played.back() != source.Clip().get() || source.PlaybackTime() < last_time)
        played.push_back(source.Clip().get());
      last_time = source.PlaybackTime();
    }
    EXPECT_FALSE(source.Loop);
    EXPECT_GT(played.size(), 5u) << soundtrack;
    // Two clips must alternate; a lone one must follow itself.
    for (size_t i = 1; i < played.size(); ++i) EXPECT_EQ(played[i] != played[i - 1], changes) << soundtrack << i;
  }
}

TEST(PlazaSound, TheFountainAndTheMusicAreHeardOnceTheVolumeIsSetAndEndWithTheMap) {
  testing_support::TestClient client({.Sound = SoundMode::Loopback});
  const auto loudness = [&] {
    std::vector<float> samples(40'000);
    client.Engine.RunFrames();
    // The first helping lets a change of volume settle.
    for (int i = 0; i < 2; ++i) client.Resolve<AudioMixer>().Mix(samples);
    return std::ranges::max(samples);
  };
  client.Join("Clubs_Large");
  EXPECT_LT(loudness(), 1e-4);
  client.Host.Deliver(FBSetEngineAudioVolumeRequest{1});

  // One of the two is active at a time, so neither can hide the other's silence.
  for (const auto& [heard, hushed] : {std::pair{"Music", "Fountain Sound"}, {"Fountain Sound", "Music"}}) {
    client.MapScene().Find(heard)->SetActive(true);
    client.MapScene().Find(hushed)->SetActive(false);
    EXPECT_GT(loudness(), 0.02) << heard;
  }
  // The volume is still 1 here, so the silence comes from leaving the first map.
  client.Join("TD2Template");
  EXPECT_LT(loudness(), 1e-4);
}

}  // namespace
}  // namespace tandemere::client
