#pragma once

#include <array>
#include <string>

#include "client/Prelude.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::runner {
class EventDispatcher;
class SimAssets;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventFishCaught;
struct EventFishingStateChanged;
class FishData;
enum class FishRarity : int32_t;
struct HookedFish;
}  // namespace tandemere::sim

namespace tandemere::client {

class FishingLeaderboard;

/// A pill on the card, as wide as its text.
struct FishExtraInfo {
  static void Describe(Fields<FishExtraInfo>& fields);

  void Show(std::string text, Color color) const;

  Handle<SceneObject> InfoObject;
  Handle<UiText> InfoText;
  Handle<UiImage> InfoImage;
  Color MainColor = kWhite;
};

/// Pops up a card for a few seconds for each fish that the local player lands.
class FishingCardDetailsController final : public Component {
 public:
  static void Describe(Fields<FishingCardDetailsController>& fields);

  /// Fills the card in and shows it.
  void SetCardValues(const sim::FishData& fish_data, const sim::HookedFish& hooked_fish);
  void SetFishName(std::string name) { fish_name_->SetText(std::move(name)); }
  void SetFishImage(std::shared_ptr<Sprite> sprite) { fish_image_->SetSprite(std::move(sprite)); }

 private:
  void OnCreate() override { HideCard(); }
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  void OnFishCaught(const sim::EventFishCaught& event);

  /// Points mean nothing without a leaderboard, so the rarity then takes their place.
  bool IsLeaderboardActive() const;
  void SetFishRarity(sim::FishRarity rarity);
  void SetFishPoints(int points);
  void SetFishWeight(float weight) { fish_weight_->SetText(Format("{0:.2f}kg", weight)); }

  void ShowCard();
  Task<> HideCardLater();
  void HideCard();
  /// Overshoots, and then takes as long again to reach the scale.
  void Bounce(float scale, float seconds);

  Handle<Canvas> canvas_;
  Handle<UiImage> fish_image_;
  Handle<UiText> fish_name_;
  Handle<UiText> fish_weight_;
  Handle<SceneObject> card_;
  FishExtraInfo fish_extra_info_right_;
  FishExtraInfo fish_extra_info_left_;
  /// By FishRarity.
  std::array<Color, 5> fish_rarity_colors_;
  float time_to_hide_card_ = 4;
  float anim_duration_ = 0.2f;
  float start_target_value_ = 0.8f;
  float scale_target_value_ = 1.1f;
  Handle<FishingLeaderboard> fishing_leaderboard_;
  float points_font_size_ = 14;
  float rarity_font_size_ = 14;

  runner::EventDispatcher* events_ = nullptr;
  runner::SimAssets* sim_assets_ = nullptr;
  Tween bounce_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
