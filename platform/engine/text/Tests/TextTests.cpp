/*
 * Checks text from markup to atlas pages with the fonts of the content folder. The fixture parses
 * a string as rich text, arranges it in a box and lets the tests look at the glyphs, lines and
 * sizes that come out. The tests of markup and digit conversion at the end need no fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextLayout.h"

namespace tandemere::engine {
namespace {

class TextTest : public testing::Test {
 protected:
  TextLayout Layout(std::string_view text) { return {fonts_, fonts_.Default(), ParseRichText(text)}; }
  ArrangedText Arrange(std::string_view text, const TextFormat& format = {}, Vec2 box = {2000, 2000}) {
    return Layout(text).Arrange(format, Rect{0, 0, box.x, box.y});
  }
  /// The characters' indices as they are seen, from left to right and line by line.
  static std::vector<int> VisualOrder(const ArrangedText& text) {
    std::vector<int> order;
    order.reserve(text.Glyphs.size());
    for (const PlacedGlyph& glyph : text.Glyphs) order.push_back(static_cast<int>(glyph.Character));
    // A character drawn with several glyphs in a row is listed once.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    return order;
  }

  FontLibrary fonts_{core::DefaultContentFolder()};
};

TEST_F(TextTest, EveryScriptFindsAFont) {
  for (const char* text : {"Zoë", "Привет", "Γειά", "مرحبا", "שלום", "สวัสดี", "नमस्ते", "你好", "さくら", "✓→", "🎣"}) {
    const ArrangedText arranged = Arrange(text);
    ASSERT_FALSE(arranged.Glyphs.empty()) << text;
    for (const PlacedGlyph& glyph : arranged.Glyphs) EXPECT_NE(glyph.Index, 0u) << text;
  }
}

TEST_F(TextTest, AnEmojiSequenceIsOneColouredGlyphAboutAnEmWide) {
  for (const char* emoji : {"👩‍👩‍👧", "👍🏽", "🇳🇿", "1️⃣", "❤️", "⭐"}) {
    const ArrangedText arranged = Arrange(emoji, {.Size = 100});
    EXPECT_TRUE(arranged.Glyphs.at(0).Typeface->IsColored()) << emoji;
    // That is 1.25 em at size 100. A sequence that fell apart into several emoji would be far
    // wider.
    EXPECT_NEAR(arranged.Area.Width, 125, 2) << emoji;
  }
  EXPECT_FALSE(Arrange("1").Glyphs.at(0).Typeface->IsColored());
}

TEST_F(TextTest, RightToLeftRunsAreReorderedOnceAndNumbersKeepTheirOrder) {
  // Characters 4 and 5 are the digits: the number stands at the left end in its own order, then
  // the space, then the letters reversed.
  EXPECT_EQ(VisualOrder(Arrange("אבג 12")), (std::vector{4, 5, 3, 2, 1, 0}));
  // The first letter makes this line run left to right, so only the Hebrew pair swaps.
  EXPECT_EQ(VisualOrder(Arrange("a אב")), (std::vector{0, 1, 3, 2}));
  // The word that is read first stays on the first line.
  EXPECT_EQ(VisualOrder(Arrange("אב גד", {.Size = 10}, {16, 100})), (std::vector{1, 0, 4, 3}));
}

TEST_F(TextTest, ArabicLettersTakeTheirJoinedForms) {
  const uint32_t isolated = Arrange("ع").Glyphs.at(0).Index;
  const std::vector<PlacedGlyph> joined = Arrange("ععع").Glyphs;
  ASSERT_EQ(joined.size(), 3u);
  for (const PlacedGlyph& glyph : joined) EXPECT_NE(glyph.Index, isolated);
  // Glyphs come from left to right, so 0 ends the word and 2 begins it, and those two forms
  // differ.
  EXPECT_NE(joined[0].Index, joined[2].Index);
}

TEST_F(TextTest, LinesBreakBetweenWordsAndOnlyWhenTheyMust) {
  const TextFormat format{.Size = 20};
  const Vec2 whole = Layout("hot potato").Measure(format);
  EXPECT_FLOAT_EQ(whole.y, 25);
  EXPECT_EQ(Arrange("hot potato", format, whole).LineCount, 1);
  // One pixel too narrow, so the words take two lines of 25 and the wider word sets the width.
  const Vec2 wrapped = Layout("hot potato").Measure(format, whole.x - 1);
  EXPECT_NEAR(wrapped.x, Layout("potato").Measure(format).x, 0.01f);
  EXPECT_FLOAT_EQ(wrapped.y, 50);

  EXPECT_EQ(Arrange("a\n\nb").LineCount, 3);
  // Even a box without width gets one letter on each line.
  EXPECT_EQ(Arrange("abc", format, {0, 0}).LineCount, 3);
  EXPECT_EQ(Layout("").Measure(format), Vec2(0));
}

TEST_F(TextTest, AutoSizeShrinksAndEllipsisCutsToTheBox) {
  const float full_width = Layout("Leaderboard").Measure({.Size = 40}).x;
  EXPECT_NEAR(Arrange("Leaderboard", {.Size = 40, .AutoSize = true}, {full_width / 2, 500}).Size, 20, 0.2f);
  // The box is far too small, so the size stops at the minimum.
  EXPECT_EQ(Arrange("Leaderboard", {.Size = 40, .AutoSize = true, .MinSize = 15}, {5, 5}).Size, 15);

  for (bool wrap : {false, true}) {
    // A line is 1.25 times the size, so a height of 50 holds just one at size 40, and wrapped text
    // is cut as well.
    const ArrangedText cut = Arrange("Leaderboard", {.Size = 40, .Wrap = wrap, .Ellipsis = true}, {full_width / 2, 50});
    EXPECT_EQ(cut.LineCount, 1);
    EXPECT_LE(cut.Area.Width, full_width / 2);
    EXPECT_EQ(cut.Glyphs.back().Index, Arrange("…").Glyphs.at(0).Index);
  }
}

TEST_F(TextTest, TheAtlasHoldsFieldsAndColourPicturesOnSeparatePages) {
  GlyphAtlas atlas;
  const auto get = [&](std::string_view text) {
    const PlacedGlyph glyph = Arrange(text).Glyphs.at(0);
    return atlas.Get(*glyph.Typeface, glyph.Index);
  };
  const auto pixel = [&](const AtlasGlyph& glyph, Vec2 at) {
    // Goes from a fraction of the glyph's picture to a fraction of the page, then to a texel.
    const glm::ivec2 texel((glyph.Uv.Min() + glyph.Uv.Size() * at) * float{GlyphAtlas::kPageSize});
    return glyph.Page->Pixels().GetPixel(texel.x, texel.y);
  };
  const AtlasGlyph stem = get("I").value();
  const AtlasGlyph apple = get("🍎").value();
  // The glyph's edge is 0.5, about 128 of 255, so the middle of the stem lies above that and the
  // margin to its left below.
  EXPECT_GT(pixel(stem, {0.5f, 0.5f}).R, 150);
  EXPECT_LT(pixel(stem, {0.05f, 0.5f}).R, 50);
  EXPECT_NE(stem.Page, apple.Page);
  // Strong red with little blue shows that the channels are in RGBA order.
  EXPECT_GT(pixel(apple, {0.5f, 0.4f}).R, 200);
  EXPECT_LT(pixel(apple, {0.5f, 0.4f}).B, 100);
  // The first glyph is the space, which has no picture.
  EXPECT_FALSE(get(" a"));
}

TEST(RichText, TagsNestAndAnythingElseIsShownAsItStands) {
  const StyledText text = ParseRichText("<color=#ff0000>a<size=200%><b>b</b></size></color>c");
  ASSERT_EQ(text.Characters, U"abc");
  EXPECT_EQ(text.Styles[0].Tint, Color(1, 0, 0));
  EXPECT_TRUE(text.Styles[1].Bold && text.Styles[1].Tint && text.Styles[1].Scale == 2);
  EXPECT_TRUE(!text.Styles[2].Bold && !text.Styles[2].Tint && text.Styles[2].Scale == 1);

  // Each of these holds a "<" that starts no valid tag, so rich and plain parsing must agree.
  for (const char* literal : {"I <3 you", "<wave>", "<color=nope>x", "<size=0%>", "</b>", "a<", "\xff<"}) {
    EXPECT_EQ(ParseRichText(literal).Characters, ParsePlainText(literal).Characters) << literal;
  }
}

TEST(RightToLeft, DetectsScriptsAndLocalisesDigits) {
  EXPECT_TRUE(ContainsRightToLeft("hi שלום"));
  EXPECT_FALSE(ContainsRightToLeft("hello 12 🎣"));
  // Names keep their own letters, whichever forms the digits take.
  EXPECT_EQ(PrepareRightToLeft("علي 12", {}), "علي ۱۲");
  EXPECT_EQ(PrepareRightToLeft("علی 12", {.Farsi = false}), "علی ١٢");
  EXPECT_EQ(PrepareRightToLeft("ع 12", {.PreserveNumbers = true}), "ع 12");
  // The 50 belongs to a tag and stays; the 5 after the letter changes.
  EXPECT_EQ(PrepareRightToLeft("<size=50%>ع5</size>", {}), "<size=50%>ع۵</size>");
  EXPECT_EQ(PrepareRightToLeft("שלום 12", {}), "שלום 12");
}

}  // namespace
}  // namespace tandemere::engine
