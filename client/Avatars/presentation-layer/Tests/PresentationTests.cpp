#include <gmock/gmock.h>

#include "client/Avatars/presentation-layer/Tests/PresentationFixture.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;

class PresentationTest : public PresentationFixture {
 protected:
  static TuvletState At(int32_t id, float x) {
    TuvletState state = TuvletState::Neutral(id, 0);
    state.FrameState.Position.x = x;
    return state;
  }

  /// Each avatar's x by its id.
  std::map<int32_t, float> Shown() {
    engine_.RunFrames();
    std::map<int32_t, float> shown;
    for (const TuvletView* view : root_->GetAllInChildren<TuvletView>())
      EXPECT_TRUE(shown.emplace(view->GetInstanceId(), view->Object().Position().x).second);
    return shown;
  }
};

TEST_F(PresentationTest, ResyncAddsAndRemovesAsItsModeSays) {
  const std::pair<ResyncMode, std::map<int32_t, float>> cases[] = {
      {ResyncMode::Full, {{2, 20}, {3, 31}}},
      {ResyncMode::AddRemove, {{2, 20}, {3, 31}}},
      {ResyncMode::OnlyAdd, {{1, 1}, {2, 20}, {3, 31}}},
      {ResyncMode::OnlyRemove, {{2, 20}}},
      {ResyncMode::OnlyUpdate, {{1, 1}, {2, 20}}},
  };
  const TuvletState listed[] = {At(2, 20), At(3, 30), At(3, 31)};
  for (const auto& [mode, expected] : cases) {
    presentation_->TuvletClearAll();
    Spawn(At(1, 1));
    Spawn(At(2, 2));
    presentation_->Resync(listed, mode);
    EXPECT_EQ(Shown(), expected) << Format("{0}", mode);
  }
}

TEST_F(PresentationTest, RefusesWrongIdsAndTakesItsAvatarsWithIt) {
  Spawn(At(1, 1));
  EXPECT_FALSE(presentation_->TuvletSpawn(1, At(1, 5)));
  EXPECT_FALSE(presentation_->TuvletSetFrame(2, {}));
  EXPECT_FALSE(presentation_->TuvletDespawn(2));
  EXPECT_THAT(Shown(), ElementsAre(std::pair(1, 1.f)));

  presentation_.reset();
  LoadContent();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PresentationTest, LeavesNothingBehindOfATemplateWithoutAView) {
  presentation_.emplace(engine_->Content().Load<Template>("avatars/none.glb"), *root_);
  EXPECT_FALSE(presentation_->TuvletSpawn(1, At(1, 0)));
  engine_.RunFrames();
  EXPECT_TRUE(root_->Children().empty());
  EXPECT_THAT(log_.Failures(), ElementsAre(testing::HasSubstr("TuvletView")));
}

TEST_F(PresentationTest, ATouchNamesTheNearestAvatar) {
  Spawn(At(7, 3));
  Spawn(At(8, 6));
  std::vector<int32_t> tapped;
  const Subscription tap = presentation_->OnTuvletTap().Subscribe([&](int32_t id) { tapped.push_back(id); });
  presentation_->Touch(kRight, {0, 1, 0.5f}, 0.01f, LayerMask::Everything());
  presentation_->Touch(kRight, {0, 1, 0.5f}, 0.3f, LayerMask::Everything());
  presentation_->Touch(-kRight, {10, 1, 0}, 0.3f, LayerMask::Everything());
  EXPECT_THAT(tapped, ElementsAre(7, 8));
}

}  // namespace
}  // namespace tandemere::client
