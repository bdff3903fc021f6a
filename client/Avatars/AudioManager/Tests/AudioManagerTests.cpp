#include <gmock/gmock.h>

#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"
#include "client/Avatars/AudioManager/Runtime/AudioManager.h"
#include "platform/engine/audio/AudioMixer.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

class Audio : public ::testing::Test {
 protected:
  testing_support::TestClient client_;
  AudioManager& audio_ = client_.Resolve<AudioManager>();
  std::shared_ptr<AudioClip> one_second_ =
      std::make_shared<AudioClip>(AudioClip{"Hum", 1, 100, std::vector<int16_t>(100)});
};

TEST_F(Audio, IsSilentUntilTheHostSetsTheVolume) {
  const AudioMixer& mixer = client_.Resolve<AudioMixer>();
  EXPECT_EQ(mixer.Parameter(AudioMixer::kMasterVolume), -144);
  for (const auto& [volume, decibels] : {std::pair{0.1f, -100.f}, {7.f, 0.f}, {NAN, -144.f}}) {
    client_.Host.Deliver(FBSetEngineAudioVolumeRequest{volume});
    client_.Engine.RunFrames();
    EXPECT_NEAR(mixer.Parameter(AudioMixer::kMasterVolume), decibels, 1e-3) << volume;
  }
  EXPECT_EQ(client_.Host.Sent<FBSetEngineAudioVolumeResponse>().size(), 3u);
}

TEST_F(Audio, AOneShotLastsItsLengthOverItsPitchAndItsOldIdStopsNobodyElse) {
  const int64_t low = audio_.PlayAudio(one_second_, {.PitchVariationMin = 0.5f, .PitchVariationMax = 0.5f});
  client_.Engine.RunFor(1.9);
  EXPECT_TRUE(audio_.IsPlaying(low));
  EXPECT_THROW(audio_.PlayAudio(one_second_, {.Id = low}), ArgumentError);
  client_.Engine.RunFor(0.2);
  EXPECT_FALSE(audio_.IsPlaying(low));

  const int64_t next = audio_.PlayAudio(one_second_, {});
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
  EXPECT_TRUE(hidden.Children().empty());
  EXPECT_TRUE(audio_.IsPlaying(audio_.PlayAudio(one_second_, {})));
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

  for (const auto& [heard, hushed] : {std::pair{"Music", "Fountain Sound"}, {"Fountain Sound", "Music"}}) {
    client.MapScene().Find(heard)->SetActive(true);
    client.MapScene().Find(hushed)->SetActive(false);
    EXPECT_GT(loudness(), 0.02) << heard;
  }
  client.Join("TD2Template");
  EXPECT_LT(loudness(), 1e-4);
}

}  // namespace
}  // namespace tandemere::client
