/*
 * Checks how a partial state is layered over a shown one, where each kind of state has its own
 * sign for "no change", and how an integer is read out of an id string.
 */
#include <gtest/gtest.h>

#include "client/Avatars/presentation-layer/Skins.h"
#include "client/Avatars/presentation-layer/TuvletState.h"

namespace tandemere::client {
namespace {

TEST(States, AnAvatarTakesOnlyTheFieldsThatAreChanges) {
  TuvletAvatarState shown = TuvletAvatarState::Fallback();
  shown.Layer(TuvletAvatarState::NoChange());
  // A body type with a negative component and a colour this close to all zeros both count as no
  // change.
  shown.Layer({.BodyType = {0.3f, 0.7f, -0.01f, 0.5f}, .HairColor = {0.000005f, 0, 0, 0}});
  EXPECT_EQ(shown, TuvletAvatarState::Fallback());

  TuvletAvatarState expected = shown;
  expected.BodyType = {0, 0, 1, 0};
  expected.HatId = -1;
  expected.ShoesColor = kBlack;
  // An id of -1 and black are real changes, and the fields left out keep what was shown.
  shown.Layer({.BodyType = {0, 0, 1, 0}, .HatId = -1, .ShoesColor = kBlack});
  EXPECT_EQ(shown, expected);
}

TEST(States, AnAnimationChannelIsJudgedByItsIdAlone) {
  TuvletAnimationState shown = TuvletAnimationState::None(4);
  // The torso speed of 3 comes without a torso id and is dropped, while legs id 9 brings its start
  // time and speed along.
  shown.Layer({.TorsoStandaloneSpeed = 3, .LegsStandalone = 9, .LegsStandaloneStartTime = 7, .LegsStandaloneSpeed = 2});
  EXPECT_EQ(shown, (TuvletAnimationState{1, 4, 1, 4, 1, 9, 7, 2}));
}

TEST(States, AnOverlayKeepsAbsentTextsAndIsSilencedByNoChange) {
  TuvletOverlayState shown = TuvletOverlayState::None();
  shown.Layer({.OverheadText = "Ana", .OverheadSubText = "away", .SpeechEffect = 1});
  // An empty text replaces the old one, but an absent text and a speech effect of -1 leave theirs
  // alone.
  shown.Layer({.OverheadSubText = "", .SpeechEffect = -1, .BubbleSkin = 2});
  EXPECT_EQ(shown.OverheadText, "Ana");
  EXPECT_EQ(shown.OverheadSubText, "");
  EXPECT_EQ(shown.BubbleSkin, 2);
  EXPECT_EQ(shown.SpeechEffect, 1);

  TuvletOverlayState expected = shown;
  expected.SpeechEffect = 0;
  shown.Layer(TuvletOverlayState::NoChange());
  EXPECT_EQ(shown, expected);
}

TEST(IdHandling, ReadsTheLastFourBytesLowFirst) {
  EXPECT_EQ(IdHandling::TryExtractInt("00000000-0000-0000-0000-0000000000ff"), -16777216);
  EXPECT_EQ(IdHandling::TryExtractInt("00000000-0000-0000-0000-000001000000"), 1);
  // The last four bytes are 9a bc de f0, which read low first make 0xf0debc9a, negative as a
  // signed integer.
  EXPECT_EQ(IdHandling::TryExtractInt("12345678-9abc-def0-1234-56789abcdef0"), -253838182);
  EXPECT_EQ(IdHandling::TryExtractInt("hair_bob"), std::nullopt);
}

}  // namespace
}  // namespace tandemere::client
