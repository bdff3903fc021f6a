/*
 * Checks animation clips, images and sounds by measuring the finished result: where a bone ends
 * up, what colour a pixel has, how often a wave crosses zero. Recipes are written through the
 * shared fixture, whose rig and palette supply the bones and colours named here. The clip tests go
 * through PositionAt, which turns one sample of the tracks back into a position in the model.
 */
#include <png.h>

#include "platform/core/Errors.h"
#include "tools/bake/Clip/Clip.h"
#include "tools/bake/Image/Image.h"
#include "tools/bake/Sound/Sound.h"
#include "tools/bake/Tests/Workshop.h"

namespace tandemere::bake {
namespace {

using Clips = Workshop;
using Images = Workshop;
using Sounds = Workshop;

// Tracks are matched to bones by index. A bone without position keys has an empty list, which must
// not be indexed, and keeps the position that the new pose gave it.
Vec3 PositionAt(const Clip& clip, int sample, std::string_view name) {
  Pose pose(clip.Rig);
  for (size_t bone = 0; bone < clip.Tracks.size(); ++bone) {
    pose.Rotations[bone] = clip.Tracks[bone].Rotations[sample];
    if (!clip.Tracks[bone].Positions.empty()) pose.Positions[bone] = clip.Tracks[bone].Positions[sample];
  }
  return pose.ModelPosition(clip.Rig.Find(name, {}));
}

TEST_F(Clips, AFootInContactStandsStillOnTheGroundWhileTheBodySways) {
  const Clip clip = BuildClip(Recipe(R"({"rig": "legs.rig.json", "length": 1, "loop": true, "mirrorHalves": true,
    "gait": {"velocity": [0, 0, 1], "contact": 0.6, "lift": 0.2}, "pose": {"Foot.step": 0, "Hips.move": [0, -0.15, 0]},
    "keys": {"0": {"Hips": [0, 10, 5], "Hips.move": [0.05, 0, 0]}}})"),
                              "walk");
  // The clip has 60 samples a second, so these are the times 0.2 to 0.8, the 0.6 of contact.
  // Adding the distance walked turns the foot's backward slide into a fixed point: z is 0.3 at 0.2
  // s, and 0.3 + 0.2 = 0.5.
  for (int sample = 12; sample <= 48; ++sample) {
    EXPECT_THAT(PositionAt(clip, sample, "RightFoot") + kForward * clip.Times[sample], IsNear(Vec3(0.2, 0, 0.5)));
  }
  // Half a cycle apart from the right foot, the left one is in mid-swing here, at its full lift of
  // 0.2.
  EXPECT_THAT(PositionAt(clip, 30, "LeftFoot"), IsNear(Vec3(-0.2, 0.2, 0)));
  EXPECT_GT(PositionAt(clip, 30, "LeftShin").z, 0.2f);
  // The second half mirrors the first, so the sideways 0.05 turns into -0.05. The height is 1 -
  // 0.15 from the pose.
  EXPECT_THAT(PositionAt(clip, 30, "Hips"), IsNear(Vec3(-0.05, 0.85, 0)));
  EXPECT_THAT(PositionAt(clip, 60, "LeftShin"), IsNear(PositionAt(clip, 0, "LeftShin")));
}

TEST_F(Clips, AnAimedBoneKeepsItsDirectionWhateverItsParentDoes) {
  const Clip clip = BuildClip(Recipe(R"({"rig": "legs.rig.json", "length": 1, "pose": {"Shin.aim": 0},
    "keys": {"0": {"Hips": 0}, "1": {"Hips": [50, 20, 0]}}})"),
                              "dangle");
  const auto shin_at = [&](int sample) {
    return PositionAt(clip, sample, "LeftFoot") - PositionAt(clip, sample, "LeftShin");
  };
  // Without this the next check would also pass if the hips' turn never reached the shin.
  EXPECT_GT(glm::distance(PositionAt(clip, 60, "LeftShin"), PositionAt(clip, 0, "LeftShin")), 0.1f);
  EXPECT_THAT(shin_at(60), IsNear(shin_at(0)));
}

TEST_F(Clips, APlantedFootThatCannotReachTheGroundIsAnError) {
  const Value recipe =
      Recipe(R"({"rig": "legs.rig.json", "length": 1, "pose": {"Foot.step": 0, "Hips.move": [0, 0.1, 0]}})");
  // The leg is 0.5 + 0.5 long and the hips start at 1, so raising them by 0.1 leaves just that
  // much missing.
  EXPECT_THAT([&] { BuildClip(recipe, "hover"); },
              testing::ThrowsMessage<core::ContentError>(testing::HasSubstr("LeftFoot is 0.100 short of the ground")));
}

TEST_F(Images, FiguresArePaintedInOrderWithYUp) {
  const std::string bytes = ToPng(DrawImage(Recipe(R"({"size": [16, 32], "parts": [
    {"box": 12, "at": [0, 8], "color": "red"}, {"circle": 3, "at": [0, 8], "erase": true}]})")));
  // The format isn't set, so the pixels come out as the file stores them; the buffer of four bytes
  // a pixel fits only because the picture is RGBA.
  png_image file{.version = PNG_IMAGE_VERSION};
  ASSERT_TRUE(png_image_begin_read_from_memory(&file, bytes.data(), bytes.size()));
  std::vector<glm::u8vec4> pixels(16 * 32);
  ASSERT_TRUE(png_image_finish_read(&file, nullptr, pixels.data(), 0, nullptr));
  // The origin is the picture's centre and row 0 its top, so y 8 is row 16 - 8 = 8. The box then
  // covers rows and columns 2 to 13, and this pixel is near its corner.
  EXPECT_EQ(pixels[3 * 16 + 3], glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(pixels[8 * 16 + 8].a, 0);
  // Below the box nothing is painted, yet the transparent pixel carries the red.
  EXPECT_EQ(pixels[24 * 16 + 8], glm::u8vec4(255, 0, 0, 0));
}

TEST_F(Sounds, ATuneHasItsPitchesAndRestsAndLoopsAtItsLength) {
  const std::vector<float> samples =
      SynthesiseSound(Recipe(R"({"tempo": 60, "loop": 3, "peak": 0.5, "voices": [{"notes": "A4 - | Eb5"}]})"));
  // Counts upward zero crossings in the middle half of a second, away from the ends of the note,
  // and doubles them to get hertz. One crossing more or less changes the result by 2, which is the
  // tolerance below.
  const auto cycles_in = [&](int second) {
    int count = 0;
    for (int i = kSampleRate / 4; i < 3 * kSampleRate / 4; ++i) {
      count += samples[second * kSampleRate + i] < 0 && samples[second * kSampleRate + i + 1] >= 0;
    }
    return 2 * count;
  };
  ASSERT_EQ(samples.size(), 3u * kSampleRate);
  EXPECT_NEAR(cycles_in(0), 440, 2);
  EXPECT_EQ(cycles_in(1), 0);
  // Eb5 is six semitones above A4: 440 times the square root of 2 is about 622.
  EXPECT_NEAR(cycles_in(2), 622, 2);
  EXPECT_LE(std::ranges::max(samples), 0.5f);
  // A header of 44 bytes, then 16 bits for each sample of the one channel.
  EXPECT_EQ(ToWav(samples).size(), 44 + 2 * samples.size());
}

}  // namespace
}  // namespace tandemere::bake
