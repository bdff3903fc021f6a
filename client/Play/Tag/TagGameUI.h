#pragma once

#include <array>
#include <memory>

#include "client/Play/Match/MatchDisplay.h"
#include "platform/engine/animation/TimelineDirector.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/engine/ui/UiText.h"

namespace tandemere::runner {
class SimAssets;
}
namespace tandemere::sim {
class MatchData;
struct EventOnPlayerLost;
}  // namespace tandemere::sim

namespace tandemere::client {

/// The heads-up display of tag: the waiting message, the countdown, the round's timer and the win or lose card.
class TagGameUI final : public MatchDisplay {
 public:
  static constexpr char TUTORIAL_SHOWN[] = "HotPotatoTutorialShown";

  static void Describe(Fields<TagGameUI>& fields);

  TagGameUI() : MatchDisplay(TUTORIAL_SHOWN, "tag.reset-tutorial") {}

  Color GetTimeLeftTextColor(float seconds_left) const;

 private:
  void OnCreate() override;
  void CatchUp(const sim::Frame& verified) override;

  void OnMatchDestroyed();
  void OnMatchEnded();
  void OnPlayerLost(const sim::EventOnPlayerLost& event);

  // One routine for each phase. They end with their phase, their match or the display.
  Task<> RunWarmup(bool show_match_card);
  Task<> RunMatch();
  Task<> RunSummary();

  float TotalWarmupSeconds() const;
  void ShowLoadingMessage(std::string text);
  void ShowSearchingForPlayersText();
  void ShowMatchCard(std::string text, Color color, std::shared_ptr<const Timeline> timeline);
  void HideMatchCard() { match_card_->SetActive(false); }
  void HideTimerAndCard();

  lockstep::AssetRef<sim::MatchData> match_data_asset_;
  Handle<SceneObject> match_card_;
  Handle<SceneObject> loading_spinner_;
  Handle<SceneObject> match_timer_;
  Handle<SceneObject> warmup_time_left_;
  Handle<UiImage> match_card_bg_;
  Handle<UiImage> stopwatch_image_;
  Handle<UiText> match_card_text_;
  Handle<UiText> loading_message_text_;
  Handle<UiText> warmup_time_left_text_;
  Handle<UiText> match_time_left_text_;
  Handle<TimelineDirector> match_card_playable_director_;
  std::shared_ptr<const Timeline> match_card_playable_lose_;
  std::shared_ptr<const Timeline> match_card_playable_win_;
  Color match_card_win_color_;
  Color match_card_lose_color_;
  Color match_card_get_ready_color_;
  Color default_text_color_ = kWhite;
  /// From 5, from 3 and from 1 second left.
  std::array<Color, 3> countdown_colors_;
  runner::SimAssets* sim_assets_ = nullptr;
};

}  // namespace tandemere::client
