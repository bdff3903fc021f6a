#include <gmock/gmock.h>

#include <cstring>

#include "platform/core/Text.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/Hash.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Input.h"
#include "simulation/model/PlayerSpawnData.h"
#include "simulation/model/RuntimeConfig.h"
#include "simulation/model/RuntimePlayer.h"
#include "simulation/model/Strings.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {
namespace {

template <class T>
std::string MemoryOf(const T& value) {
  return core::ToHex({reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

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
  constexpr size_t kFixedBytes = 160 + 20 + 4 + 4 + 24 + 24 + 4;
  RuntimePlayer player;
  Bytes bytes = RuntimePlayer::ToByteArray(player);
  EXPECT_EQ(bytes.size(), kFixedBytes + 1);
  EXPECT_EQ(std::vector({bytes[0], bytes[160], bytes[180]}), Bytes({1, 2, 4}));
  EXPECT_FALSE(RuntimePlayer::FromByteArray(bytes).PartyID);

  player.AccountID = player.DisplayName = player.PartyID = "";
  bytes = RuntimePlayer::ToByteArray(player);
  EXPECT_EQ(bytes, Bytes(kFixedBytes + 7));
  EXPECT_EQ(RuntimePlayer::FromByteArray(bytes).PartyID, "");
}

TEST(RuntimePlayer, ArrivesUncheckedButNeverTruncatedOrOversized) {
  RuntimePlayer player;
  player.AccountID = "ann";
  std::memset(static_cast<void*>(&player.AvatarState), 0xA7, sizeof player.AvatarState);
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
  player.DisplayName = std::string(8000, 'x');
  EXPECT_THROW(RuntimePlayer::ToByteArray(player), SerializationError);
}

TEST(PlayerState, LiesInMemoryAsPeersExpect) {
  EXPECT_EQ(MemoryOf(AvatarState::None()),
            Repeat("c8c8c8ff", 16) + Repeat("ff", 60) + "000000000080" + Repeat("00", 30));
  EXPECT_EQ(MemoryOf(AvatarState::Fallback()).substr(0, 128),
            "3a3a3affbd77e411bd77e4113a3a3affbd77e411bd77e411bd77e4113a3a3aff" + Repeat("c8c8c8ff", 4) +
                Repeat("bd77e411", 3) + "1e1e1eff");
  EXPECT_EQ(MemoryOf(OverlayState::None()), "ffffffffffffffff010000000100000000000000");
  EXPECT_EQ(WireOf(FPVector4(1, 2, 3, 4)), "0000040000000000000001000000000000000200000000000000030000000000");
}

TEST(PlayerState, TheAvatarsConstructorPutsEachArgumentInItsField) {
  const auto gray = [](uint8_t level) { return ColorRGBA{level, level, level, level}; };
  const AvatarState avatar({}, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, gray(1), gray(2), gray(3), gray(4),
                           gray(5), gray(6), gray(7), gray(8), gray(9), gray(10), gray(11), gray(12));
  std::array<int32_t, 32> words{};
  std::memcpy(words.data(), &avatar, sizeof words);
  for (int32_t& word : words) word &= 0xFF;
  EXPECT_THAT(words, testing::ElementsAre(6, 8, 5, 3, 4, 7, 9, 2, 255, 255, 255, 255, 11, 10, 12, 1,  // Colours.
                                          8, 11, 5, 3, 4, 10, 12, 2, 9, 1, 7, 6, 14, 13, 15, 0));
}

TEST(PlayerState, TheReservedWordCountsForNothing) {
  AvatarState marked = AvatarState::None();
  marked.Reserved = 1;
  EXPECT_EQ(marked, AvatarState::None());
  EXPECT_EQ(HashOf(marked), HashOf(AvatarState::None()));
  EXPECT_EQ(WireOf(marked).size(), 2U * 156);
  marked.BodyType.Z = 1;
  EXPECT_NE(marked, AvatarState::None());
}

TEST(Strings, HoldUpToTheirCapacityInUtf16Units) {
  EXPECT_EQ(String36(Repeat("a", 36)).Value.ByteCount(), 72);
  EXPECT_THAT([] { String36(Repeat("a", 35) + "😀"); },
              testing::ThrowsMessage<core::ArgumentError>(testing::StrEq("String is too long")));
  EXPECT_EQ(String128(std::nullopt), String128(""));
  EXPECT_NE(String16("a"), String16("A"));
  EXPECT_EQ(WireOf(String512("hi")), "040068006900");
  EXPECT_EQ(sizeof(String512), 1028U);
}

TEST(Hashes, StartFromTheirTypesConstants) {
  EXPECT_EQ(HashOf(FeatureFlags{true}), 10757 + 1);
  EXPECT_EQ(HashOf(AssetRefActionState()), 4061);
  EXPECT_EQ(HashOf(AssetRefMatchData(AssetGuid{0x1'0000'0002})), 8776);
  EXPECT_EQ(HashOf(CharacterFlagsSet{CharacterFlags{1}, CharacterFlags{2}, CharacterFlags{4}}),
            (1 * 31 + 2) * 31 + 4 + 17010661);
}

TEST(PlayerSpawnData, IsItsAccountAndSerializesItsSlotThird) {
  const PlayerSpawnData request{.PlayerSpawnStrategy = PlayerSpawnStrategy::EntryPoint,
                                .PlayerRef = PlayerRef::FromSlot(2),
                                .CustomPlayerComponents = CustomPlayerComponents::ScoreType,
                                .AccountID = FixedString<128>("ann")};
  EXPECT_EQ(request, PlayerSpawnData{.AccountID = FixedString<128>("ann")});
  EXPECT_THAT(WireOf(request), testing::StartsWith("01000000100000000000000003000000"));
}

TEST(Input, AnswersForExactlyOneButton) {
  const Input input{.Button0 = Button::FromState(true), .Button1 = Button::FromState(true)};
  EXPECT_TRUE(input.IsDown(InputButtons::Button1));
  EXPECT_FALSE(input.IsDown(InputButtons::ReservedButton0));
  EXPECT_FALSE(input.IsDown(InputButtons::Button0 | InputButtons::Button1));
  EXPECT_EQ(input.ToByteArray().size(), 52U);
}

TEST(Flags, AreSetOnlyWhenEveryBitIs) {
  using enum CharacterFlags;
  EXPECT_TRUE(IsFlagSet(Kinematic | MovementDisabled, Kinematic));
  EXPECT_FALSE(IsFlagSet(Kinematic, Kinematic | MovementDisabled));
  EXPECT_TRUE(IsFlagSet(Kinematic, CharacterFlags{}));
}

}  // namespace
}  // namespace tandemere::sim
