/*
 * Writes small JSON content into a test game and checks what the asset database and frames make of
 * it. The fixture splices asset and map fragments into one content text, builds a device from it
 * and lets each test read assets, entities or the captured log. Broken content must throw while it
 * loads, whereas failed lookups and misfitting prototype values at run time are logged and the
 * simulation goes on.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "tests/lockstep/TestGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::lockstep::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The values are single bits, so content can list several names and have them combined.
enum class Powers : int32_t { Fly = 1, Swim = 2, Dig = 4 };
TD_ENUM_NAMES(Powers, Fly, Swim, Dig)

struct Item : AssetObject {
  // Virtual, so that a reference typed to the base still reaches the derived asset's answer.
  virtual int Worth() const = 0;
};

struct Sword final : Item {
  FP Weight = 3;
  // The member hides the enum of the same name inside the class, hence the qualified type.
  test::Powers Powers{};
  std::vector<AssetRef<Item>> Upgrades;
  // An asset class is named after its C++ type, so nothing here reads the name that the record lists.
  TD_RECORD(Sword, Weight, Powers, Upgrades)  // NOLINT(clang-diagnostic-unused-const-variable)

  int Worth() const override { return 10; }
  // Runs as part of loading, so a throw here surfaces as a content error that also names the file.
  void Loaded(const AssetDatabase&) override {
    if (Weight < 0) throw core::ContentError("Weight is negative");
  }
};

// Pulls is recorded but left out of the authored fields, so content that sets it is refused.
struct Leash {
  EntityRef Target;
  int32_t Pulls = 0;
  std::array<int16_t, 3> Knots{};
  TD_RECORD(Leash, Target, Pulls, Knots)
  TD_AUTHORED(Target, Knots)
};

class Assets : public testing::Test {
 protected:
  Assets() {
    game_.AddSystems = [](SystemList& systems) { AddSystem<EntityPrototypeSystem>(systems); };
    game_.AddTypes = [](Schema& schema) {
      schema.AddComponent<Leash>();
      schema.AddAsset<Item>();
      schema.AddAsset<Sword>();
    };
  }

  /// A device whose content is `assets` beside a map with the fields `map`.
  Device Load(std::string_view assets, std::string_view map = R"("Scene": "Yard")") {
    // The second replacement runs over text that already holds the assets, so an asset fragment
    // must not contain MAP in capitals.
    return Device(game_, core::Replace(core::Replace(kContent, "ASSETS", assets), "MAP", map));
  }

  // The spliced assets come first, which is why the error cases expect index 0 for the first of
  // them.
  static constexpr std::string_view kContent =
      R"([ASSETS, {"class": "SimulationConfig", "name": "Config"}, {"class": "Map", "name": "Map", MAP}])";
  TestGame game_;
  testing_support::LogCapture log_;
};

TEST_F(Assets, AreReadFromAFolderWithBasesAndAssetsInPlace) {
  const testing_support::TemporaryFolder folder;
  folder.Write("Items/Plain.json", R"({"class": "Sword", "path": "Z|Plain", "Weight": 0.1, "Powers": "Swim"})");
  // Magic takes its base from another file, and its first upgrade points forward to an asset that
  // is defined in place later in the same list.
  folder.Write("Items/Magic.json", R"({"base": "Z|Plain", "Powers": ["Fly", "Dig"],
                                       "Upgrades": ["#Last", {"class": "Sword"}, {"class": "Sword", "name": "Last"}]})");
  const AssetDatabase assets(game_, folder.Path());

  const auto& magic = assets.Get<Sword>("Items/Magic");
  // Inherited from Plain: 0.1 * 65536 is 6553.6, and the fraction is dropped.
  EXPECT_EQ(magic.Weight.Raw, 6553);
  // Fly 1 and Dig 4 make 5. The list replaces the inherited Swim; adding to it would give 7.
  EXPECT_EQ(magic.Powers, Powers{5});
  EXPECT_EQ(magic.Upgrades.at(0), magic.Upgrades.at(2));
  // An asset in place needs no name to be referenced.
  EXPECT_EQ(assets.Get(magic.Upgrades.at(1)).Worth(), 10);
  // A named asset in place is found under its file's path, and it has the default weight rather
  // than the 0.1 of the asset around it.
  EXPECT_EQ(assets.Get<Sword>("Items/Magic#Last").Weight, 3);
  EXPECT_EQ(assets.Get<Sword>("Z|Plain").Powers, Powers::Swim);
}

TEST_F(Assets, BadContentNamesTheFileAndTheField) {
  // Each pair is an asset fragment and the part of the message that locates the fault. In the
  // circular pair the fault is reported at B, the second asset, because that is where the chain
  // closes.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "A", "class": "Item"})", "[0].class"},
      {R"({"name": "A", "class": "Sword", "Wieght": 1})", "[0].Wieght"},
      {R"({"name": "A", "class": "Sword", "Weight": 1e30})", "[0].Weight"},
      {R"({"name": "A", "class": "Sword", "Weight": -1})", "Weight is negative"},
      {R"({"name": "A", "class": "Sword", "Powers": ["Run"]})", "[0].Powers[0]"},
      {R"({"name": "A", "class": "Sword", "Upgrades": ["#Nothing"]})", "[0].Upgrades[0]"},
      {R"({"name": "A", "class": "Sword", "Upgrades": ["#Map"]})", "not of class Item"},
      {R"({"name": "A", "base": "#B"}, {"name": "B", "base": "#A"})", "[1].base"},
      {R"({"name": "A", "class": "Sword", "base": "#Map"})", "[0].base"},
      {R"({"name": "Map", "class": "Sword"})", "is taken"},
      {R"({"name": "A", "class": "EntityPrototype", "Components": {"Wings": {}}})", "Components.Wings"},
      {R"({"name": "A", "class": "EntityPrototype", "Components": {"MapEntity": {}}})", "can't be authored"},
      {R"({"name": "A", "class": "EntityPrototype", "Components": {"Leash": {"Pulls": 1}}})", "Leash.Pulls"},
  };
  for (const auto& [assets, expected] : cases) {
    // Loading happens inside the lambda so that the matcher can catch what it throws.
    EXPECT_THAT([&] { Load(assets); },
                testing::ThrowsMessage<core::ContentError>(AllOf(HasSubstr("Content.json"), HasSubstr(expected))));
  }
}

TEST_F(Assets, LookupsLogInsteadOfThrowing) {
  const Device device = Load(R"({"name": "Sword", "class": "Sword"})");
  const Frame& frame = *device.Frame;
  // An empty reference is a legitimate value: it gives null and logs nothing.
  EXPECT_EQ(frame.FindAsset(AssetRef<Item>()), nullptr);
  EXPECT_EQ(frame.FindAsset(AssetRef<Item>::FromPath("Content#Sword")), frame.FindAsset<Sword>("Content#Sword"));
  EXPECT_THAT(log_.Failures(), IsEmpty());

  // As 64 bits in two's complement, -255 is FFFFFFFFFFFFFF01, the form that the message shows.
  EXPECT_EQ(frame.FindAsset(AssetRef<Item>(AssetGuid{-255})), nullptr);
  EXPECT_EQ(frame.FindAsset<Item>("Content#Map"), nullptr);
  EXPECT_THAT(log_.Failures(), ElementsAre("Asset [FFFFFFFFFFFFFF01] of class Item was not found",
                                           "Asset Content#Map should be of class Item but is of class Map"));
  // Unlike FindAsset, Asset has no null answer, so even an empty reference throws.
  EXPECT_THROW(frame.Asset(AssetRef<Item>()), core::InvalidOperationError);
}

TEST_F(Assets, MapEntitiesOverrideTheirBaseAndLinkToEachOther) {
  // Links in map content are positions in the entity list counted from 1, with 0 for none. Target
  // 2 is therefore Host, and the set 3, 1, 3, 0 becomes the third entity, the first and none, with
  // the repeated 3 dropped.
  const Device device = Load(R"({"name": "Dog", "class": "EntityPrototype", "Components": {
        "Health": {"Points": 5, "Armour": 2}, "Marked": {}, "Transform3D": {"Rotation": [0, 90, 0]}}})",
                             R"("Modules": [{"class": "Sword", "Weight": 8}], "Entities": [
        {"base": "#Dog", "Components": {"Health": {"Points": 6}, "Marked": null, "Leash": {"Target": 2}}},
        {"name": "Host", "Components": {"Friends": {"Set": [3, 1, 3, 0]}}},
        "#Dog"])");
  const Frame& frame = *device.Frame;
  std::vector<EntityRef> entities;
  for (auto [entity, link] : frame.Filter<MapEntity>()) entities.push_back(entity);
  ASSERT_EQ(entities.size(), 3U);

  EXPECT_EQ(frame.Get<Health>(entities[0]).Points, 6);
  // Overrides merge field by field: Points changes and Armour stays as the base has it.
  EXPECT_EQ(frame.Get<Health>(entities[0]).Armour, 2);
  EXPECT_EQ(frame.Get<Transform3D>(entities[0]).Rotation, FPQuaternion::Euler(0, 90, 0));
  // A null in the override takes the base's component away.
  EXPECT_FALSE(frame.Has<Marked>(entities[0]));
  // The target comes later in the list, so links can't depend on the order of the entities.
  EXPECT_EQ(frame.Get<Leash>(entities[0]).Target, entities[1]);
  EXPECT_THAT(frame.Elements(frame.Get<Friends>(entities[1]).Set),
              ElementsAre(entities[2], entities[0], EntityRef::None));
  // The first entity's override leaves the shared prototype as it was.
  EXPECT_EQ(frame.Get<Health>(entities[2]).Points, 5);
  EXPECT_EQ(frame.Map().FindEntityId("Content#Host"), 2);
  EXPECT_EQ(frame.Map().Module<Sword>()->Weight, 8);
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(Assets, PrototypesTrimAndLogWhatDoesNotFit) {
  // Crown's title has 10 bytes, two of them for the count, so four UTF-16 units fit and emperor is
  // cut to empe.
  const Device device = Load(R"({"name": "Odd", "class": "EntityPrototype", "Components": {
        "Crown": {"Title": "emperor"}, "Leash": {"Target": 9, "Knots": [1, 2, 3, 4]}}})");
  Frame& frame = *device.Frame;
  const auto& odd = *frame.FindAsset<EntityPrototype>("Content#Odd");
  const EntityRef entity = frame.Create(odd);

  EXPECT_EQ(frame.Get<Crown>(entity).Title.ToString(), "empe");
  EXPECT_THAT(frame.Get<Leash>(entity).Knots, ElementsAre(1, 2, 3));
  // The prototype is created from code, where 9 matches no map entity, so the link falls back to
  // none.
  EXPECT_EQ(frame.Get<Leash>(entity).Target, EntityRef::None);
  EXPECT_THAT(log_.Failures(), ElementsAre(HasSubstr("10 bytes"), "Map entity not found: 9 (Content#Odd)"));
  // The shortened array is logged too, but not as a failure, since the list above is complete
  // without it.
  EXPECT_TRUE(log_.Contains("Length mismatch: 4 (expected: 3), using: 3"));

  // Materializing again onto the same entity overwrites its components and logs that it did.
  odd.Materialize(frame, entity);
  EXPECT_TRUE(log_.Contains("already had a component that Leash materialized, data was overwritten (Content#Odd)"));
}

}  // namespace
}  // namespace tandemere::lockstep::test
