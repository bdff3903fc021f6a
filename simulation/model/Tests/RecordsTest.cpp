/*
 * Pins the exact bytes, offsets, sizes, hashes and comparisons of the records that make up the
 * simulation's state and messages. MemoryOf shows an object as it lies in memory, WireOf what the
 * snapshot serializer writes, and ToByteArray the form in which configuration, player and input
 * travel. Folded recomputes a hash from its fields, independently of the code under test. Several
 * tests fill a record with distinct bytes, so that a swapped or missing field shows in the output.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "platform/core/Text.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/Hash.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Frame.h"
#include "simulation/model/Framework.h"
#include "simulation/model/PlayerJoin.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {
namespace {

// Gives the object's own bytes as hex, padding included and in the machine's byte order, so the
// expected texts assume little-endian.
template <class T>
std::string MemoryOf(const T& value) {
  return core::ToHex({reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

// Works on a copy because Serialize takes a reference it may write to: with a reader as the
// stream, the same call fills the value.
template <class T>
std::string WireOf(T value) {
  BitStream stream = BitStream::Writer();
  BitStreamExtensions::Serialize(stream, value);
  return core::ToHex(stream.Written());
}

std::string Repeat(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

TEST(RuntimeConfig, TravelsAsTwentyEightBytes) {
  RuntimeConfig config;
  config.Seed = -2;
  // Both halves of the Guid are set, so swapped words would show: it travels as 0200000001000000.
  // The fields add up to 4 + 8 + 8 + 4 + 4 = 28 bytes.
  config.Map.Id = {0x1'0000'0002};
  config.SimulationConfig.Id = {3};
  config.GameMode = GameMode::TD2;
  config.FeatureFlags.Portals = true;

  const Bytes bytes = RuntimeConfig::ToByteArray(config);
  EXPECT_EQ(core::ToHex(bytes), "feffffff020000000100000003000000000000000400000001000000");
  EXPECT_EQ(RuntimeConfig::ToByteArray(RuntimeConfig::FromByteArray(bytes)), bytes);
  EXPECT_THROW(RuntimeConfig::FromByteArray(ByteSpan(bytes).first(27)), SerializationError);
  EXPECT_THAT(config.Dump(), testing::StartsWith("\nSeed: -2\nMap.Guid: Id: [0000000100000002]\n"));
}

TEST(RuntimePlayer, TellsAbsentTextsFromEmptyOnes) {
  // Avatar, overlay, two enums, two vectors and the voice state make 240 bytes; the three texts
  // come on top.
  constexpr size_t kFixedBytes = 160 + 20 + 4 + 4 + 24 + 24 + 4;
  RuntimePlayer player;
  Bytes bytes = RuntimePlayer::ToByteArray(player);
  // Each absent text costs a single bit, so three of them need one more byte. Each flag also
  // shifts what follows, which puts them in bit 0 of byte 0, bit 1 of byte 160 and bit 2 of byte
  // 180, hence 1, 2 and 4.
  EXPECT_EQ(bytes.size(), kFixedBytes + 1);
  EXPECT_EQ(std::vector({bytes[0], bytes[160], bytes[180]}), Bytes({1, 2, 4}));
  EXPECT_FALSE(RuntimePlayer::FromByteArray(bytes).PartyID);

  player.AccountID = player.DisplayName = player.PartyID = "";
  bytes = RuntimePlayer::ToByteArray(player);
  // An empty text takes a flag of 0 and a 16-bit length of 0: 3 * 17 = 51 bits, which round up to
  // 7 bytes.
  EXPECT_EQ(bytes, Bytes(kFixedBytes + 7));
  EXPECT_EQ(RuntimePlayer::FromByteArray(bytes).PartyID, "");
}

TEST(RuntimePlayer, ArrivesUncheckedButNeverTruncatedOrOversized) {
  RuntimePlayer player;
  player.AccountID = "ann";
  // This fills the reserved word too, so the comparison after reading proves that the player
  // record carries all 160 bytes, where a snapshot leaves out four.
  std::memset(static_cast<void*>(&player.AvatarState), 0xA7, sizeof player.AvatarState);
  // The number comes back as it went, so code that reads the mode can't assume one of the named
  // values.
  player.PlayerJoinMode = PlayerJoinMode{-9};
  player.RotationEuler = {1, -2, 3};
  player.VoiceChatState = VoiceChatState::None();

  const Bytes bytes = RuntimePlayer::ToByteArray(player);
  const RuntimePlayer read = RuntimePlayer::FromByteArray(bytes);
  EXPECT_EQ(MemoryOf(read.AvatarState), Repeat("a7", 160));
  EXPECT_EQ(read.PlayerJoinMode, PlayerJoinMode{-9});
  EXPECT_EQ(read.RotationEuler, player.RotationEuler);
  EXPECT_EQ(read.VoiceChatState, player.VoiceChatState);
  EXPECT_TRUE(read.BelongsTo("ann"));
  EXPECT_FALSE(read.BelongsTo("bob"));

  EXPECT_THROW(RuntimePlayer::FromByteArray(ByteSpan(bytes).first(bytes.size() - 1)), SerializationError);
  // 8000 characters would still fit the 16-bit length, so it is a lower limit on size that makes
  // writing throw.
  player.DisplayName = std::string(8000, 'x');
  EXPECT_THROW(RuntimePlayer::ToByteArray(player), SerializationError);
}

// The record written again field by field, in the order that every peer reads.
TEST(RuntimePlayer, TravelsInItsAgreedOrder) {
  RuntimePlayer player;
  player.AccountID = "a1";
  player.PartyID = "p";
  auto* avatar = reinterpret_cast<uint8_t*>(&player.AvatarState);
  // The bytes run from 1 to 160, all different, so no swap inside the avatar goes unseen.
  for (size_t i = 0; i < sizeof player.AvatarState; ++i) avatar[i] = static_cast<uint8_t>(i + 1);
  player.OverlayState = {.CircleColor = {1, 2, 3, 4}, .BubbleSkin = -5, .CircleEnabled = true};
  player.PlayerJoinMode = PlayerJoinMode::Spectator;
  player.PlayerSpawnStrategy = PlayerSpawnStrategy::ClosestPointOnGrid;
  player.Position = {FP::FromRaw(3), FP::FromRaw(4), FP::FromRaw(5)};
  player.RotationEuler = {FP::FromRaw(-6), FP::FromRaw(7), FP::FromRaw(8)};
  player.VoiceChatState = VoiceChatState(true);

  BitStream expected = BitStream::Writer();
  // A text is one bit for absent, then a 16-bit count of bytes, then the bytes. Nothing is aligned
  // to whole bytes, so leaving out one flag would shift the rest of the record.
  const auto text = [&](std::optional<std::string> value) {
    bool absent = !value;
    expected.Serialize(absent);
    if (absent) return;
    auto count = static_cast<uint16_t>(value->size());
    expected.Serialize(count);
    expected.SerializeBytes(value->data(), value->size());
  };
  // The conversion to unsigned keeps negative numbers in two's complement: -6 goes out as
  // 0xFFFFFFFFFFFFFFFA.
  const auto word = [&](int64_t value, int bits) {
    auto raw = static_cast<uint64_t>(value);
    expected.SerializeBits(raw, bits);
  };
  text("a1");
  expected.SerializeBytes(avatar, 160);
  text(std::nullopt);
  // The overlay byte by byte: the circle's colour, a zero colour and a zero icon skin, then -5 as
  // FB FF FF FF, and the flag widened to four bytes.
  for (const int byte : {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}) word(byte, 8);
  text("p");
  // Spectator travels as 1 and ClosestPointOnGrid as 2, each in 32 bits.
  word(1, 32);
  word(2, 32);
  for (const int raw : {3, 4, 5, -6, 7, 8}) word(raw, 64);
  for (const int byte : {1, 0, 0, 0}) word(byte, 8);

  const Bytes bytes = RuntimePlayer::ToByteArray(player);
  EXPECT_EQ(core::ToHex(bytes), core::ToHex(expected.Written()));
  EXPECT_EQ(RuntimePlayer::ToByteArray(RuntimePlayer::FromByteArray(bytes)), bytes);
}

TEST(PlayerState, LiesInMemoryAsPeersExpect) {
  // Sixteen colours and fifteen IDs of -1 fill 124 bytes. Then come the reserved word and the W of
  // BodyType, raw 0x8000, which is 0.5 with 16 fraction bits; X, Y and Z are zero.
  EXPECT_EQ(MemoryOf(AvatarState::None()),
            Repeat("c8c8c8ff", 16) + Repeat("ff", 60) + "000000000080" + Repeat("00", 30));
  EXPECT_EQ(MemoryOf(AvatarState::Fallback()), "3a3a3affbd77e411bd77e4113a3a3affbd77e411bd77e411bd77e4113a3a3aff" +
                                                   Repeat("c8c8c8ff", 4) + Repeat("bd77e411", 3) + "1e1e1eff" +
                                                   Repeat("ff", 60) + "00000000" + "4992000000000000" +
                                                   Repeat("00", 24));
  EXPECT_EQ(MemoryOf(OverlayState::None()), "ffffffffffffffff010000000100000000000000");
  // The constructor takes W last, but W lies first in memory, so the 4 leads the output.
  EXPECT_EQ(WireOf(FPVector4(1, 2, 3, 4)), "0000040000000000000001000000000000000200000000000000030000000000");
}

// Where each field lies, from the byte maps that peers share.
TEST(PlayerState, FieldsLieAtTheirAgreedOffsets) {
  // NOLINTBEGIN(readability-identifier-naming): a row type that only this test's table uses.
  struct Case {
    std::string_view field;
    size_t offset;
    size_t expected;
  };
  // NOLINTEND(readability-identifier-naming)
#define TD_AT(Type, Field, Expected) \
  Case { #Type "." #Field, offsetof(Type, Field), Expected }
  // The reserved word at 124 brings BodyType to 128, a multiple of the 8 it must be aligned to. In
  // Input the buttons end at 36, so four bytes of padding come before Direction at 40.
  const Case cases[] = {
      TD_AT(FPVector4, W, 0),
      TD_AT(FPVector4, X, 8),
      TD_AT(FPVector4, Y, 16),
      TD_AT(FPVector4, Z, 24),
      TD_AT(AvatarState, BeardColor, 0),
      TD_AT(AvatarState, EarringsColor, 4),
      TD_AT(AvatarState, EarsColor, 8),
      TD_AT(AvatarState, EyebrowsColor, 12),
      TD_AT(AvatarState, EyesColor, 16),
      TD_AT(AvatarState, GlassesColor, 20),
      TD_AT(AvatarState, GlovesColor, 24),
      TD_AT(AvatarState, HairColor, 28),
      TD_AT(AvatarState, HatColor, 32),
      TD_AT(AvatarState, HeadColor, 36),
      TD_AT(AvatarState, MouthColor, 40),
      TD_AT(AvatarState, NoseColor, 44),
      TD_AT(AvatarState, PantsColor, 48),
      TD_AT(AvatarState, ShirtColor, 52),
      TD_AT(AvatarState, ShoesColor, 56),
      TD_AT(AvatarState, SkinColor, 60),
      TD_AT(AvatarState, BeardID, 64),
      TD_AT(AvatarState, EarringsID, 68),
      TD_AT(AvatarState, EarsID, 72),
      TD_AT(AvatarState, EyebrowsID, 76),
      TD_AT(AvatarState, EyesID, 80),
      TD_AT(AvatarState, GlassesID, 84),
      TD_AT(AvatarState, GlovesID, 88),
      TD_AT(AvatarState, HairID, 92),
      TD_AT(AvatarState, HatID, 96),
      TD_AT(AvatarState, HeadID, 100),
      TD_AT(AvatarState, MouthID, 104),
      TD_AT(AvatarState, NoseID, 108),
      TD_AT(AvatarState, PantsID, 112),
      TD_AT(AvatarState, ShirtID, 116),
      TD_AT(AvatarState, ShoesID, 120),
      TD_AT(AvatarState, Reserved, 124),
      TD_AT(AvatarState, BodyType, 128),
      TD_AT(OverlayState, CircleColor, 0),
      TD_AT(OverlayState, DisplayNameColor, 4),
      TD_AT(OverlayState, BubbleIconSkin, 8),
      TD_AT(OverlayState, BubbleSkin, 12),
      TD_AT(OverlayState, CircleEnabled, 16),
      TD_AT(VoiceChatState, MicrophoneEnabled, 0),
      TD_AT(Input, Button0, 0),
      TD_AT(Input, Button1, 12),
      TD_AT(Input, ReservedButton0, 24),
      TD_AT(Input, Direction, 40),
  };
#undef TD_AT
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;

  // Pairs size with alignment so that a failure prints both.
  const auto layout = [](size_t size, size_t alignment) { return std::pair(size, alignment); };

  EXPECT_EQ(layout(sizeof(FPVector4), alignof(FPVector4)), layout(32, 8));
  EXPECT_EQ(layout(sizeof(AvatarState), alignof(AvatarState)), layout(160, 8));
  EXPECT_EQ(layout(sizeof(OverlayState), alignof(OverlayState)), layout(20, 4));
  EXPECT_EQ(layout(sizeof(VoiceChatState), alignof(VoiceChatState)), layout(4, 4));
  EXPECT_EQ(layout(sizeof(Input), alignof(Input)), layout(56, 8));
}

// Snapshots take the fields in layout order, without the avatar's reserved word.
TEST(PlayerState, SnapshotsTakeTheFieldsInLayoutOrder) {
  // Numbers the bytes of a copy from 1, so the output tells which bytes of memory were taken and
  // in what order.
  const auto numbered = [](auto value) {
    auto* bytes = reinterpret_cast<uint8_t*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    return value;
  };
  const auto counting = [](int from, int to) {
    std::vector<uint8_t> bytes;
    for (int i = from; i <= to; ++i) bytes.push_back(static_cast<uint8_t>(i));
    return core::ToHex(bytes);
  };
  // Numbers 125 to 128 are missing: they mark the reserved word at offset 124.
  EXPECT_EQ(WireOf(numbered(AvatarState())), counting(1, 124) + counting(129, 160));
  EXPECT_EQ(WireOf(numbered(OverlayState())), counting(1, 20));
  EXPECT_EQ(WireOf(numbered(VoiceChatState())), counting(1, 4));
  EXPECT_EQ(WireOf(VoiceChatState::None()), "01000000");

  const Input input{.Button0 = {.PressTick = 1},
                    .Button1 = {.ReleaseTick = 2},
                    .ReservedButton0 = {.CurrentTick = 3},
                    .Direction = {FP::FromRaw(4), FP::FromRaw(5)}};
  // Three buttons of 12 bytes and two numbers of 8 make 52; the padding before Direction isn't
  // sent.
  EXPECT_EQ(core::ToHex(input.ToByteArray()), MemoryOf(input.Button0) + MemoryOf(input.Button1) +
                                                  MemoryOf(input.ReservedButton0) + "04000000000000000500000000000000");
}

// hash × 31 + field, wrapping, from the type's seed.
int32_t Folded(int32_t seed, std::initializer_list<int32_t> fields) {
  // Unsigned arithmetic wraps by definition, whereas overflow of a signed int is undefined. For
  // example, seed 449 with the single field 1 gives 449 * 31 + 1 = 13920.
  uint32_t hash = static_cast<uint32_t>(seed);
  for (const int32_t field : fields) hash = hash * 31 + static_cast<uint32_t>(field);
  return static_cast<int32_t>(hash);
}

// Hashes fold the fields in the order of their names, which differs from the layout order.
TEST(PlayerState, HashesFoldTheFieldsByName) {
  const FPVector4 shape(FP::FromRaw(1), FP::FromRaw(2), FP::FromRaw(3), FP::FromRaw(-4));
  EXPECT_EQ(HashOf(shape), Folded(337, {HashOf(shape.W), HashOf(shape.X), HashOf(shape.Y), HashOf(shape.Z)}));

  AvatarState a;
  auto* bytes = reinterpret_cast<uint8_t*>(&a);
  // Because 3 is odd, the 160 values stay distinct modulo 256, so no two fields hold the same
  // bytes and a wrong order can show in the hash.
  for (size_t i = 0; i < sizeof a; ++i) bytes[i] = static_cast<uint8_t>(3 * i + 1);
  a.Reserved = 0;
  const auto c = [](ColorRGBA color) { return HashOf(color); };
  // Every field but Reserved takes part. BodyType is folded between the beard and the earrings,
  // though it lies last in memory.
  EXPECT_EQ(
      HashOf(a),
      Folded(
          311,
          {c(a.BeardColor), a.BeardID,          HashOf(a.BodyType), c(a.EarringsColor), a.EarringsID, c(a.EarsColor),
           a.EarsID,        c(a.EyebrowsColor), a.EyebrowsID,       c(a.EyesColor),     a.EyesID,     c(a.GlassesColor),
           a.GlassesID,     c(a.GlovesColor),   a.GlovesID,         c(a.HairColor),     a.HairID,     c(a.HatColor),
           a.HatID,         c(a.HeadColor),     a.HeadID,           c(a.MouthColor),    a.MouthID,    c(a.NoseColor),
           a.NoseID,        c(a.PantsColor),    a.PantsID,          c(a.ShirtColor),    a.ShirtID,    c(a.ShoesColor),
           a.ShoesID,       c(a.SkinColor)}));

  const OverlayState overlay{.CircleColor = {1, 2, 3, 4},
                             .DisplayNameColor = {5, 6, 7, 8},
                             .BubbleIconSkin = 9,
                             .BubbleSkin = 10,
                             .CircleEnabled = true};
  // By name the two skins come before the colours, which lie first in memory; the flag counts as
  // 1.
  EXPECT_EQ(HashOf(overlay), Folded(367, {9, 10, c(overlay.CircleColor), 1, c(overlay.DisplayNameColor)}));
  EXPECT_EQ(HashOf(VoiceChatState(true)), 449 * 31 + 1);

  const Input input{.ReservedButton0 = {.PressTick = 7}, .Direction = {1, 0}};
  // Direction is folded before ReservedButton0, the reverse of their places in memory.
  EXPECT_EQ(HashOf(input), Folded(359, {HashOf(input.Button0), HashOf(input.Button1), HashOf(input.Direction),
                                        HashOf(input.ReservedButton0)}));
}

TEST(PlayerState, ColoursAreTheAgreedTexts) {
  // Six digits leave the alpha out, while Purple's eight end with an alpha of 11.
  const std::pair<std::string_view, ColorRGBA> cases[] = {
      {"#1E1E1E", AvatarState::DarkGray},   {"#3A3A3A", AvatarState::MidGray},    {"#BD77E411", AvatarState::Purple},
      {"#33CCBF", OverlayState::Colors[0]}, {"#3DC4FF", OverlayState::Colors[1]}, {"#4C87FF", OverlayState::Colors[2]},
      {"#BA87FF", OverlayState::Colors[3]}, {"#FF8CFF", OverlayState::Colors[4]}, {"#FF8CCC", OverlayState::Colors[5]},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(ColorRGBA::Parse(text), colour) << text;
}

TEST(PlayerState, TheAvatarsConstructorPutsEachArgumentInItsField) {
  const auto gray = [](uint8_t level) { return ColorRGBA{level, level, level, level}; };
  // IDs and colours are numbered separately, in the constructor's own order: ID 1 belongs in
  // HeadID and colour 1 in SkinColor. Twelve colours are passed for sixteen fields, so those of
  // hat, head, mouth and nose keep their default.
  const AvatarState avatar({}, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, gray(1), gray(2), gray(3), gray(4),
                           gray(5), gray(6), gray(7), gray(8), gray(9), gray(10), gray(11), gray(12));
  // 32 words are the 128 bytes that lie before BodyType.
  std::array<int32_t, 32> words{};
  std::memcpy(words.data(), &avatar, sizeof words);
  // Gray repeats its level in all four bytes, so the low byte is enough to tell a colour, and IDs
  // up to 15 pass the mask unchanged.
  for (int32_t& word : words) word &= 0xFF;
  EXPECT_THAT(words, testing::ElementsAre(6, 8, 5, 3, 4, 7, 9, 2, 255, 255, 255, 255, 11, 10, 12, 1,  // Colours.
                                          8, 11, 5, 3, 4, 10, 12, 2, 9, 1, 7, 6, 14, 13, 15, 0));
}

TEST(PlayerState, TheReservedWordCountsForNothing) {
  AvatarState marked = AvatarState::None();
  marked.Reserved = 1;
  EXPECT_EQ(marked, AvatarState::None());
  EXPECT_EQ(HashOf(marked), HashOf(AvatarState::None()));
  // 160 bytes less the reserved four, at two hex digits a byte.
  EXPECT_EQ(WireOf(marked).size(), 2U * 156);
  // BodyType lies just after the reserved word, so this catches a comparison that stops too early.
  marked.BodyType.Z = 1;
  EXPECT_NE(marked, AvatarState::None());
}

// Components go field by field in layout order, with no padding between them.
TEST(Components, SnapshotTheirFieldsInLayoutOrder) {
  const auto raw = [](int64_t value) { return FP::FromRaw(value); };
  const auto guid = [](int64_t value) { return AssetGuid{value}; };
  // The expected texts are split where fields end. Booleans take four bytes; strings take a
  // two-byte count of bytes and then just the UTF-16 units in use, so "hi" is 0400 and 68006900.
  // ActionPerformer puts 64-bit fields after a 32-bit one, which leaves a gap in memory but none
  // here. Destroy has no fields and writes nothing, although a C++ object takes up at least one
  // byte.
  const std::pair<std::string, std::string_view> cases[] = {
      {WireOf(Leave{.Processed = true, .Reason = LeaveReason::Prune}),
       "01000000"
       "0400000000000000"},
      {WireOf(CharacterPhysicsInput{.JumpPressedFrame = 7, .JumpButton = true, .JoystickDirection = {raw(8), raw(-1)}}),
       "07000000"
       "01000000"
       "0800000000000000"
       "ffffffffffffffff"},
      {WireOf(ActionPerformer{.AtomicsActionsPassed = 2,
                              .CurrentState = AssetRefActionState(guid(3)),
                              .DefaultState = AssetRefActionState(guid(4)),
                              .PreferredDespawnState = AssetRefActionState(guid(5)),
                              .TimeIndex = raw(6)}),
       "02000000"
       "0300000000000000"
       "0400000000000000"
       "0500000000000000"
       "0600000000000000"},
      {WireOf(HookedFish{.Direction = -1, .Damage = raw(1), .NextPosition = raw(2), .Speed = raw(4)}),
       "ffffffff"
       "0100000000000000"
       "0200000000000000"
       "0000000000000000"
       "0400000000000000"
       "0000000000000000"},
      {WireOf(FishingSpotDetector{.State = FishingSpotDetectorState::Found, .Position = {raw(1), raw(2), raw(3)}}),
       "01000000"
       "0100000000000000"
       "0200000000000000"
       "0300000000000000"},
      {WireOf(Overlay{.Value = OverlayState::None(), .DisplayName = String128("hi")}),
       "ffffffff"
       "ffffffff"
       "01000000"
       "01000000"
       "00000000"
       "0400"
       "68006900"},
      {WireOf(PlayerController{
           .Player = PlayerRef::FromSlot(0), .PlayerType = PlayerType::AI, .AccountID = String36("x")}),
       "01000000"
       "01000000"
       "0200"
       "7800"},
      {WireOf(Destroy{}), ""},
  };
  for (const auto& [wire, expected] : cases) EXPECT_EQ(wire, expected);
}

TEST(Strings, HoldUpToTheirCapacityInUtf16Units) {
  EXPECT_EQ(String36(Repeat("a", 36)).Value.ByteCount(), 72);
  // The emoji needs two UTF-16 units, so this is 35 + 2 = 37 units and too long, even though it is
  // 36 characters.
  EXPECT_THAT([] { String36(Repeat("a", 35) + "😀"); },
              testing::ThrowsMessage<core::ArgumentError>(testing::StrEq("String is too long")));
  EXPECT_EQ(String128(std::nullopt), String128(""));
  EXPECT_NE(String16("a"), String16("A"));
  EXPECT_EQ(WireOf(String512("hi")), "040068006900");
  EXPECT_EQ(sizeof(String512), 1028U);
}

TEST(Strings, HaveTheirAgreedCapacitiesSizesAndSeeds) {
  // The first argument serves only to pick the type. A size is the two-byte count plus two bytes a
  // unit, rounded up to a multiple of 4: 16 units need 34 bytes and take 36.
  const auto check = []<class T>(T, int units, size_t size, int32_t seed) {
    EXPECT_EQ(T::MaxLength, units);
    EXPECT_EQ(T::SIZE, static_cast<int>(size));
    EXPECT_EQ(std::pair(sizeof(T), alignof(T)), std::pair(size, size_t{4}));
    EXPECT_EQ(T(std::string(units, 'a')).Value.ByteCount(), 2 * units);
    EXPECT_THROW(T(std::string(units + 1, 'a')), core::ArgumentError);
    const T text("ab");
    EXPECT_EQ(HashOf(text), Folded(seed, {HashOf(text.Value)}));

    // The buffer really holds the one unit too many that the count announces, so the refusal has
    // to come from the capacity and not from the end of the stream. For 16 units the count is 34
    // in a buffer of 36 bytes.
    const auto overfull = static_cast<uint16_t>(2 * units + 2);
    Bytes bytes(2 + overfull);
    std::memcpy(bytes.data(), &overfull, sizeof overfull);
    BitStream reader = BitStream::Reader(bytes);
    T read;
    EXPECT_THROW(BitStreamExtensions::Serialize(reader, read), SerializationError);
  };
  check(String16(), 16, 36, 397);
  check(String32(), 32, 68, 409);
  check(String36(), 36, 76, 419);
  check(String64(), 64, 132, 431);
  check(String128(), 128, 260, 389);
  check(String256(), 256, 516, 401);
  check(String512(), 512, 1028, 421);
}

TEST(Hashes, StartFromTheirTypesConstants) {
  EXPECT_EQ(HashOf(FeatureFlags{true}), 10757 + 1);
  EXPECT_EQ(HashOf(AssetRefActionState()), 4061);
  EXPECT_EQ(HashOf(AssetRefMatchData(AssetGuid{0x1'0000'0002})), 8776);
  // Here the constant is added after the fold instead of starting it: the flags give (1 * 31 + 2)
  // * 31 + 4 = 1027.
  EXPECT_EQ(HashOf(CharacterFlagsSet{CharacterFlags{1}, CharacterFlags{2}, CharacterFlags{4}}),
            (1 * 31 + 2) * 31 + 4 + 17010661);
}

TEST(PlayerSpawnData, IsItsAccountAndSerializesItsSlotThird) {
  const PlayerSpawnData request{.PlayerSpawnStrategy = PlayerSpawnStrategy::EntryPoint,
                                .PlayerRef = PlayerRef::FromSlot(2),
                                .CustomPlayerComponents = CustomPlayerComponents::ScoreType,
                                .AccountID = FixedString<128>("ann")};
  // Strategy, player and components differ, yet the two are equal because the account is the same.
  EXPECT_EQ(request, PlayerSpawnData{.AccountID = FixedString<128>("ann")});
  // The strategy goes first as 1, then the components as 0x10 in 64 bits, and third the player as
  // 3, one more than its slot.
  EXPECT_THAT(WireOf(request), testing::StartsWith("01000000100000000000000003000000"));
}

TEST(Input, AnswersForExactlyOneButton) {
  const Input input{.Button0 = Button::FromState(true), .Button1 = Button::FromState(true)};
  EXPECT_TRUE(input.IsDown(InputButtons::Button1));
  EXPECT_FALSE(input.IsDown(InputButtons::ReservedButton0));
  // Both buttons are down, yet asking for the two at once gives false, so callers have to ask for
  // them one at a time.
  EXPECT_FALSE(input.IsDown(InputButtons::Button0 | InputButtons::Button1));
  EXPECT_EQ(input.ToByteArray().size(), 52U);
}

TEST(Flags, AreSetOnlyWhenEveryBitIs) {
  using enum CharacterFlags;
  EXPECT_TRUE(IsFlagSet(Kinematic | MovementDisabled, Kinematic));
  EXPECT_FALSE(IsFlagSet(Kinematic, Kinematic | MovementDisabled));
  // An empty flag asks for nothing and so counts as set; callers that compute the flag must allow
  // for that.
  EXPECT_TRUE(IsFlagSet(Kinematic, CharacterFlags{}));
}

}  // namespace
}  // namespace tandemere::sim
