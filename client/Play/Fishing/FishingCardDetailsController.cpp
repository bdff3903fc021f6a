/*
 * Shows a card with the name, picture, weight and rarity of a fish that the local player has just
 * caught. The catch event fills the card in, and showing it starts both a bounce and a timer that
 * later shrinks and hides it. A return to the idle state hides it at once. The right pill has two
 * uses: it holds the points when the leaderboard is active and the rarity when it isn't.
 */
#include "client/Play/Fishing/FishingCardDetailsController.h"

#include "client/Play/Fishing/Fishing.h"
#include "client/Play/Fishing/FishingLeaderboard.h"
#include "platform/engine/tween/Tweens.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::client {
namespace {

const Vec2 kPillPadding{40, 10};

}  // namespace

void FishExtraInfo::Describe(Fields<FishExtraInfo>& fields) {
  fields.Required("infoObject", &FishExtraInfo::InfoObject);
  fields.Required("infoText", &FishExtraInfo::InfoText);
  fields.Required("infoImage", &FishExtraInfo::InfoImage);
  fields.Authored("mainColor", &FishExtraInfo::MainColor);
}

void FishExtraInfo::Show(std::string text, Color color) const {
  InfoObject->SetActive(true);
  InfoText->SetText(std::move(text));
  InfoImage->SetColor(color);
  // The pill is measured from its text, so the text has to be set first. A text of 60 by 20 gives
  // a size of 100 by 30.
  UiRect::Of(InfoImage->Object()).SetSizeDelta(InfoText->PreferredSize() + kPillPadding);
}

void FishingCardDetailsController::Describe(Fields<FishingCardDetailsController>& fields) {
  using Self = FishingCardDetailsController;
  fields.Required("canvas", &Self::canvas_);
  fields.Required("fishImage", &Self::fish_image_);
  fields.Required("fishName", &Self::fish_name_);
  fields.Required("fishWeight", &Self::fish_weight_);
  fields.Required("cardRT", &Self::card_);
  fields.Required("fishExtraInfoRight", &Self::fish_extra_info_right_);
  fields.Required("fishExtraInfoLeft", &Self::fish_extra_info_left_);
  fields.Required("fishRarityColors", &Self::fish_rarity_colors_);
  fields.Authored("timeToHideCard", &Self::time_to_hide_card_);
  fields.Authored("animDuration", &Self::anim_duration_);
  fields.Authored("startTargetValue", &Self::start_target_value_);
  fields.Authored("scaleTargetValue", &Self::scale_target_value_);
  fields.Authored("fishingLeaderboard", &Self::fishing_leaderboard_);
  fields.Authored("pointsFontSize", &Self::points_font_size_);
  fields.Authored("rarityFontSize", &Self::rarity_font_size_);
  fields.Injected(&Self::events_);
  fields.Injected(&Self::sim_assets_);
}

void FishingCardDetailsController::OnEnable() {
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCardDetailsController::OnFishingStateChanged);
  subscriptions_ += SubscribeLocal(*events_, this, &FishingCardDetailsController::OnFishCaught);
}

void FishingCardDetailsController::OnFishingStateChanged(const sim::EventFishingStateChanged& event) {
  if (event.Fishing.State == sim::FishingState::Idle) HideCard();
}

void FishingCardDetailsController::OnFishCaught(const sim::EventFishCaught& event) {
  SetCardValues(*event.FishData, event.HookedFish);
}

void FishingCardDetailsController::SetCardValues(const sim::FishData& fish_data, const sim::HookedFish& hooked_fish) {
  const auto asset = sim_assets_->FindClientAsset<FishDataAsset>(fish_data.Path);
  const FishDataAsset& fish = Require(asset, "fish's client asset");
  SetFishName(fish.FishName);
  SetFishImage(fish.FishSprite);
  SetFishRarity(fish_data.Rarity);
  SetFishPoints(sim::CalculateScore(hooked_fish, fish_data));
  SetFishWeight(runner::ToFloat(hooked_fish.Weight));
  ShowCard();
}

bool FishingCardDetailsController::IsLeaderboardActive() const {
  return fishing_leaderboard_ && fishing_leaderboard_->IsActive();
}

void FishingCardDetailsController::SetFishRarity(sim::FishRarity rarity) {
  const std::string name = Format("{0}", rarity);
  // The rarity's number is the index into the colours, so their order must match the enum. A
  // number past the last colour makes at() throw.
  const Color color = fish_rarity_colors_.at(static_cast<size_t>(rarity));
  if (IsLeaderboardActive()) return fish_extra_info_left_.Show(name, color);
  // The right pill takes the rarity over here. Its font size is set before Show, which measures
  // the text.
  fish_extra_info_left_.InfoObject->SetActive(false);
  fish_extra_info_right_.InfoText->SetFontSize(rarity_font_size_);
  fish_extra_info_right_.Show(name, color);
}

void FishingCardDetailsController::SetFishPoints(int points) {
  // The right pill already holds the rarity in this case and must not be overwritten.
  if (!IsLeaderboardActive()) return;
  fish_extra_info_right_.InfoText->SetFontSize(points_font_size_);
  fish_extra_info_right_.Show(Format("{0}pts", points), fish_extra_info_right_.MainColor);
}

void FishingCardDetailsController::ShowCard() {
  // With the default values the card starts at 0.8 of its size, swells to 1.1 in 0.2 seconds and
  // settles at 1 after another 0.2.
  card_->SetLocalScale(Vec3(start_target_value_));
  canvas_->SetEnabled(true);
  Bounce(1, anim_duration_);
  // Drops the timer of an earlier card, so that a second catch gets its full time on screen. It
  // has to come before the new timer starts, or it would stop that one too.
  StopAllRoutines();
  Start(HideCardLater());
}

Task<> FishingCardDetailsController::HideCardLater() {
  co_await Delay(time_to_hide_card_);
  // Each of the two steps gets half the usual time, so by default the card swells for 0.1 seconds
  // and shrinks to nothing in another 0.1. The canvas goes off only after that.
  Bounce(0, anim_duration_ / 2);
  bounce_.WhenDone([this] { HideCard(); });
}

void FishingCardDetailsController::HideCard() {
  canvas_->SetEnabled(false);
  // Without this, a timer still running would go on to animate a card that is already hidden.
  StopAllRoutines();
}

void FishingCardDetailsController::Bounce(float scale, float seconds) {
  // Two sequences at once would fight over the card's scale.
  bounce_.Kill();
  bounce_ = tween::NewSequence(*this)
                .Then(tween::Scale(*card_, Vec3(scale_target_value_), seconds))
                .Then(tween::Scale(*card_, Vec3(scale), seconds))
                .WithEase(Ease::InOutSine);
}

}  // namespace tandemere::client
