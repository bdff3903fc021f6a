/*
 * Runs the mapping on a temporary folder and compares the JSON and the log word for word. The
 * constructor writes the result file into the same folder that is searched for metadata, which
 * does no harm because only files with the metadata name are read. Each test adds its own metadata
 * before it populates.
 */
#include <gmock/gmock.h>

#include "platform/core/Errors.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"
#include "tools/content-mapping/Mapping/ContentMapping.h"

namespace tandemere::content_mapping {
namespace {

class ContentMappingTest : public testing::Test {
 protected:
  ContentMappingTest() {
    mapping_.AbsolutePathContentBuilder = folder_.Path();
    // Lists "cap" twice, so the expected hat_cap shows that the first element counts.
    mapping_.AbsolutePathResultJSON = folder_.Write(
        "result.json", R"({"items": [{"id": "cap", "skin_id": "hat_cap"}, {"id": "cap", "skin_id": "later"}]})");
  }

  testing_support::TemporaryFolder folder_;
  testing_support::LogCapture log_;
  ContentMapping mapping_;
};

TEST_F(ContentMappingTest, JoinsMetadataAtAnyDepthWithTheResultFile) {
  folder_.Write("hats/cap/metadata.json", R"({"metagame_id": "cap", "skin_id": "A"})");
  // Its id isn't in the result file, so the old id must come out empty; the one written here has
  // to be ignored.
  folder_.Write("new/metadata.json", R"({"metagame_id": "new", "skin_id": "B", "old_skin_id": "stale"})");
  // This isn't JSON, so trying to parse it would make the test fail.
  folder_.Write("new/old-metadata.json", "not read");
  mapping_.PopulateFromJSON();
  EXPECT_EQ(mapping_.GenerateNewFormatJSON(), R"({"items" : [{"id":"cap","old_skin_id":"hat_cap","skin_id":"A"},)"
                                              R"({"id":"new","old_skin_id":"","skin_id":"B"}]})");
  EXPECT_TRUE(log_.Contains("[ContentMapping] Population complete! (2 elements found)"));
}

TEST_F(ContentMappingTest, ReportsMissingAndRepeatedIds) {
  // With no metadata at all the result is an empty table and not an error.
  mapping_.PopulateFromJSON();
  EXPECT_EQ(mapping_.GenerateNewFormatJSON(), R"({"items" : []})");

  const std::string path = folder_.Write("a/metadata.json", R"({"metagame_id": "cap"})");
  folder_.Write("b/metadata.json", R"({"metagame_id": "cap", "skin_id": "B"})");
  mapping_.PopulateFromJSON();
  // Two and not more: populating again replaces the list, and the file without a skin id is still
  // listed.
  EXPECT_EQ(mapping_.MappingItems.size(), 2u);
  EXPECT_THAT(log_.Failures(),
              testing::ElementsAre("[ContentMapping] \"skin_id\" key missing on \" " + path + " \" !"));
  // Both items are called "cap", which goes unnoticed until the maps are filled.
  EXPECT_THROW(mapping_.PopulateDictionaries(), core::ContentError);
}

}  // namespace
}  // namespace tandemere::content_mapping
