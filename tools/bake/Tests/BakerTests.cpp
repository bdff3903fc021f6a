/*
 * Runs real bakes over small content folders and checks what lands on disk: which recipes are
 * redone, what is removed, which errors come back and what a map yields. The fixture keeps sources
 * under in/ and results in out/ beside it, within one temporary folder. Later runs in a test meet
 * the output of earlier ones, and the checks on stale and failing content depend on that.
 */
#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Node.h"
#include "tests/support/TestFiles.h"
#include "tools/bake/Content/Baker.h"

namespace tandemere::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Baker : public testing::Test {
 protected:
  void Write(const std::string& path, std::string_view text) { folder_.Write("in/" + path, text); }
  BakeReport Bake() { return BakeContent({folder_.Path() + "/in", output_}); }

  testing_support::TemporaryFolder folder_;
  // Reads folder_ while being initialised, so it has to stay declared after it.
  std::string output_ = folder_.Path() + "/out";
};

TEST_F(Baker, RedoesOnlyWhatChangedAndRemovesWhatIsStale) {
  Write("kit.parts.json", R"({"define": {"cube": {"box": 1}}})");
  Write("props/a.model.json", R"({"use": "kit.parts.json#cube"})");
  Write("props/b.model.json", R"({"sphere": 1})");
  Write("scenes/plaza.json", "{}");
  EXPECT_EQ(Bake().Baked.size(), 2u);
  EXPECT_THAT(core::ListFiles(output_), ElementsAre("props/a.glb", "props/b.glb", "scenes/plaza.json"));
  EXPECT_THAT(Bake().Baked, IsEmpty());

  // Only a.model.json uses this part, so only it may be baked again. A box has 12 triangles and
  // its mirrored copy 12 more, hence the 24 below.
  Write("kit.parts.json", R"({"define": {"cube": {"box": 1, "mirror": "x"}}})");
  const BakeReport changed = Bake();
  EXPECT_THAT(changed.Baked, ElementsAre("props/a.model.json: 24 triangles"));
  EXPECT_THAT(changed.Copied, IsEmpty());

  core::RemoveFile(folder_.Path() + "/in/scenes/plaza.json");
  // A lost output must bring its recipe back even though the recipe itself hasn't changed.
  core::RemoveFile(output_ + "/props/b.glb");
  EXPECT_THAT(Bake().Baked, ElementsAre(StartsWith("props/b.model.json")));
  EXPECT_THAT(core::ListFiles(output_), ElementsAre("props/a.glb", "props/b.glb"));
}

TEST_F(Baker, ABrokenRecipeLosesItsOutputAndKeepsFailing) {
  Write("a.model.json", R"({"box": 1})");
  Write("b.model.json", R"({"box": 1})");
  Bake();
  Write("a.model.json", R"({"box": "big"})");
  Write("b.glb", "an artist's file");
  // The sources are the same in both runs, so the second shows that a failure isn't remembered as
  // finished work.
  for (int run = 0; run < 2; ++run) {
    EXPECT_THAT(Bake().Errors, ElementsAre(HasSubstr("b.glb also comes from"), StartsWith("a.model.json: box: ")));
  }
  EXPECT_THAT(core::ListFiles(output_), ElementsAre("b.glb"));
}

TEST_F(Baker, RefusesToClearAFolderThatItDidNotFill) {
  Write("a.txt", "a");
  folder_.Write("out/precious.txt", "keep");
  EXPECT_THROW(Bake(), core::ArgumentError);
  EXPECT_THROW(BakeContent({folder_.Path() + "/in", folder_.Path() + "/in/baked"}), core::ArgumentError);
  EXPECT_THAT(core::ListFiles(output_), ElementsAre("precious.txt"));
}

TEST_F(Baker, AMapGivesCollidersAndAGridOfFreeGround) {
  // The ground covers x 0 to 5 and z 0 to 2, with its top at 0.5. The turned box covers x 1 to 2
  // and z -0.1 to 1.1. The sphere is neither ground nor solid, so it gives no collider and blocks
  // no cell.
  constexpr std::string_view kParts = R"({"parts": [
    {"box": [5, 1, 2], "at": [2.5, 0, 1], "ground": true},
    {"box": [1.2, 9, 1], "at": [1.5, 0, 0.5], "rotate": 90, "solid": true, "hidden": true},
    {"name": "Pole", "cylinder": [0.06, 2], "at": [3.7, 1, 1.5], "solid": true, "layer": "Props"},
    {"sphere": 0.4, "at": [4.5, 1, 0.5]}], )";
  Write("yard.map.json", std::string(kParts) + R"("spawn": {"to": [6, 2], "entries": [[4.2, 1.9, 90]]}})");
  Write("bad.map.json", std::string(kParts) + R"("spawn": {"entries": [[1.5, 0.5, 0]]}})");
  EXPECT_THAT(Bake().Errors, ElementsAre("bad.map.json: spawn.entries[0]: there is no free, level ground here"));

  const core::Node colliders = core::Node::Load(output_ + "/yard.colliders.json")["Colliders"];
  ASSERT_EQ(colliders.Size(), 3u);
  // Extents are half sizes: 1.2, 9, 1 becomes 0.6, 4.5, 0.5.
  EXPECT_EQ(colliders.At(1).ToString(),
            R"({"Position":[1.5,0,0.5],"Rotation":[0,90,0],"Shape":{"Type":"Box","Extents":[0.6,4.5,0.5]}})");
  EXPECT_THAT(colliders.At(2).ToString(), StartsWith(R"({"Name":"Pole","Layer":"Props")"));
  EXPECT_EQ(colliders.At(2)["Shape"]["Type"].AsText(), "Prism");

  const core::Node environment = core::Node::Load(output_ + "/yard.environment.json");
  // Six cells to a row, the row of z 0 to 1 first, and 1 means free. The box blocks column 1 in
  // both rows, the pole column 3 in the second, and column 5 lies beyond the ground.
  std::string states;
  for (const core::Node& cell : environment["Grid"]["CellProps"].Items()) states += cell.At(0).NumberText();
  EXPECT_EQ(states,
            "101110"
            "101010");
  EXPECT_EQ(environment["Grid"]["CellProps"].At(0).At(1).AsFloat(), 0.5f);
  EXPECT_EQ(environment["EntryPoints"].ToString(), R"([{"Point":{"X":4,"Y":1},"Rotation":[0,90,0]}])");
}

}  // namespace
}  // namespace tandemere::bake
