/*
 * Pins down the byte formats that peers must share: bit-packed fields, fixed strings, record
 * hashes and commands. Most tests write values and compare exact bytes or read them back, while
 * the others feed in malformed bytes and expect a SerializationError. An expected byte that has to
 * change here means that the format itself has changed.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/Hash.h"
#include "tests/lockstep/TestGame.h"

namespace tandemere::lockstep::test {
namespace {

using testing::ElementsAre;

TEST(BitStream, PacksFieldsFromTheLowestBitWithoutAligning) {
  bool flag = true;
  int16_t number = -2;
  std::optional<std::string> absent;
  std::optional<std::string> text = "A";
  BitStream out = BitStream::Writer();
  BitStreamExtensions::Serialize(out, flag, number, absent, text);

  // 1, FFFE, 1, then 0, 0001 and 41.
  EXPECT_EQ(out.Position(), 43U);
  // The flag and the low seven bits of FFFE make FD, and the next eight bits make FF. The top bit,
  // the absent mark 1, the present mark 0 and the start of the count make 0B. The text starts at
  // bit 35, so 41 shifted by three gives 08 and 02.
  EXPECT_THAT(out.ToBytes(), ElementsAre(0xFD, 0xFF, 0x0B, 0x00, 0x08, 0x02));
}

TEST(BitStream, ReadsBackWideFieldsAtEveryBitOffset) {
  for (int offset = 1; offset <= 8; ++offset) {
    uint64_t padding = UINT64_MAX;
    // The sum is the bit pattern 8123456789ABCDEF: the sign bit is set and the digits differ, so a
    // lost or misplaced part shows.
    int64_t wide = INT64_MIN + 0x0123456789ABCDEF;
    std::string text = "a text longer than one word";
    BitStream out = BitStream::Writer();
    out.SerializeBits(padding, offset);
    BitStreamExtensions::Serialize(out, wide, text);

    int64_t readWide = 0;
    std::string readText;
    BitStream in = BitStream::Reader(out.Written());
    // The reader must skip as many bits as the writer put in front.
    in.SerializeBits(padding, offset);
    BitStreamExtensions::Serialize(in, readWide, readText);
    EXPECT_EQ(readWide, wide);
    EXPECT_EQ(readText, text);
  }
}

TEST(BitStream, RefusesWhatDoesNotFit) {
  int32_t number = 0;
  EXPECT_THROW(BitStream::Reader(Bytes(3)).Serialize(number), SerializationError);
  EXPECT_THROW(BitStream::Writer(3).Serialize(number), SerializationError);
  std::string text;
  // The bytes announce a text of more than 65000 bytes, but hardly anything follows.
  EXPECT_THROW(BitStream::Reader(Bytes{0xFE, 0xFF, 0x01, 'x'}).Serialize(text), SerializationError);
  // One more than the largest length that a 16-bit count can hold.
  text.assign(65536, 'x');
  EXPECT_THROW(BitStream::Writer().Serialize(text), SerializationError);
  // All bits set is -1, and a count can't be negative.
  EXPECT_THROW(BitStream::Reader(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).SerializeCount(0, 1), SerializationError);
  // A count of 9 leaves eight bits behind it, less than one bit for each item.
  EXPECT_THROW(BitStream::Reader(Bytes{9, 0, 0, 0, 0}).SerializeCount(0, 1), SerializationError);
}

TEST(FixedString, CountsUtf16UnitsAndNeverCutsUnasked) {
  // The units are 1 for é, 2 for the emoji and 1 for a, so 4 units or 8 bytes, which is all that
  // fits beside the two-byte count.
  EXPECT_EQ(FixedString<10>("é😀a").ByteCount(), 8);
  EXPECT_EQ(FixedString<10>("é😀a").ToString(), "é😀a");
  EXPECT_THROW(FixedString<10>("é😀ab"), core::ArgumentError);
  EXPECT_EQ(FixedString<10>::Trimmed("abcdef"), FixedString<10>("abcd"));
}

TEST(FixedString, FailsTheReadOfAnOddOrExcessiveCount) {
  // An odd count would split a unit, and 10 exceeds the 8 bytes of text. The buffer is long enough
  // that running out of data can't be the cause.
  for (const uint8_t count : {3, 10}) {
    Bytes bytes(20);
    bytes[0] = count;
    BitStream in = BitStream::Reader(bytes);
    EXPECT_THROW(FixedString<10>().Serialize(in), SerializationError);
  }
}

struct Seeded {
  static constexpr int32_t kHashSeed = 5;
  // Declared against the alphabet, so that hashing order and writing order give different results.
  int32_t Zebra = 2;
  Bool32 Apple = true;
  // Its own seed stands in for the hash of its name, and it is never registered.
  TD_RECORD(Seeded, Zebra, Apple)  // NOLINT(clang-diagnostic-unused-const-variable)
};

TEST(Records, HashInNameOrderAndSerializeInListOrder) {
  Seeded record;
  // Apple, which is 1, goes in before Zebra, which is 2: 5 * 31 + 1 is 156, and 156 * 31 + 2 is
  // 4838.
  EXPECT_EQ(HashOf(record), (5 * 31 + 1) * 31 + 2);
  BitStream out = BitStream::Writer();
  BitStreamExtensions::Serialize(out, record);
  EXPECT_THAT(out.ToBytes(), ElementsAre(2, 0, 0, 0, 1, 0, 0, 0));
}

class Commands : public testing::Test {
 protected:
  Commands() { registry_.Add<NumberCommand>(3); }

  // Wraps the command in the given number of compounds; depth 0 returns it as it is.
  static std::shared_ptr<Command> Nest(std::shared_ptr<Command> command, int depth) {
    if (depth == 0) return command;
    auto compound = std::make_shared<CompoundCommand>();
    compound->Commands = {Nest(std::move(command), depth - 1)};
    return compound;
  }

  CommandRegistry registry_;
};

TEST_F(Commands, TravelAsTheirIdAndFields) {
  auto number = std::make_shared<NumberCommand>();
  number->Value = 9;
  EXPECT_THAT(*registry_.Encode(*number), ElementsAre(3, 0, 9, 0, 0, 0));

  const auto decoded = registry_.Decode(*registry_.Encode(*Nest(number, 1)));
  EXPECT_EQ(dynamic_cast<NumberCommand&>(*dynamic_cast<CompoundCommand&>(*decoded).Commands.at(0)).Value, 9);
}

TEST_F(Commands, HaveNoWireFormUnlessRegistered) {
  struct Unlisted : Command {};
  EXPECT_FALSE(registry_.Encode(*Nest(std::make_shared<Unlisted>(), 0)));
  // A registered compound can't carry an unregistered command: the failure inside makes the whole
  // encoding empty.
  EXPECT_FALSE(registry_.Encode(*Nest(std::make_shared<Unlisted>(), 2)));
  // Id 3 already belongs to NumberCommand.
  EXPECT_THROW(registry_.Add<Unlisted>(3), core::ArgumentError);
}

TEST_F(Commands, AreRefusedWhenMalformed) {
  Bytes endlessNesting;
  // Each level is a compound, id 2, that announces one command inside it.
  for (int level = 0; level < 5; ++level) endlessNesting.insert(endlessNesting.end(), {2, 0, 1, 0, 0, 0});
  endlessNesting.insert(endlessNesting.end(), {3, 0, 0, 0, 0, 0});
  // In turn: an unknown id, a value cut short, a byte left over, an enormous count and five nested
  // compounds.
  for (const Bytes& bytes :
       {Bytes{4, 0}, Bytes{3, 0, 1}, Bytes{3, 0, 1, 0, 0, 0, 0}, Bytes{2, 0, 255, 255, 255, 127}, endlessNesting}) {
    EXPECT_THROW(registry_.Decode(bytes), SerializationError);
  }
  // Without the first six bytes four levels remain, which are still accepted, so the limit lies
  // between four and five.
  EXPECT_NO_THROW(registry_.Decode(ByteSpan(endlessNesting).subspan(6)));
}

}  // namespace
}  // namespace tandemere::lockstep::test
