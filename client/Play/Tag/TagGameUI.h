#pragma once

#include <array>
#include <memory>

#include "client/Play/Leaderboard/Leaderboard.h"
#include "client/Play/Match/MatchDisplay.h"
#include "client/Prelude.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::engine {
struct Screen;
}

namespace tandemere::runner {
class EventDispatcher;
class SimAssets;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventOnPlayerLost;
class MatchData;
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

/// A row that has a picture behind it for the local player.
class TagGameLeaderboardRow final : public LeaderboardRow {
 public:
  static void Describe(Fields<TagGameLeaderboardRow>& fields);

 private:
  void Highlight(bool is_you) override { bg_->SetEnabled(is_you); }

  Handle<UiImage> bg_;
};

/// Shows everyone's score after each round of tag, once the result card has had its time.
class TagGameLeaderboard final : public Leaderboard, public EventTarget {
 public:
  static void Describe(Fields<TagGameLeaderboard>& fields);

  void ShowLeaderboard() { leaderboard_->SetActive(true); }
  /// Also scrolls it back to the top, and calls off a showing that is still to come.
  void CloseLeaderboard();

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }
  void ListMethods(Methods& methods) override {
    methods.Add("ButtonClose", this, &TagGameLeaderboard::CloseLeaderboard);
  }
  Task<> ShowAfterResult();

  Handle<SceneObject> leaderboard_;
  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;
};

/// Pages through the rules of tag, and then switches its object off.
class TagGameTutorial final : public Component, public EventTarget {
 public:
  static void Describe(Fields<TagGameTutorial>& fields);

  void ButtonAction();

 private:
  static constexpr std::array MESSAGE_STEPS_TEXTS{"Run from the player\nwith the hot potato!",
                                                  "Don’t be the potato\nwhen the time runs out!"};
  static constexpr size_t kMaxSteps = MESSAGE_STEPS_TEXTS.size();

  void OnCreate() override { NextStep(); }
  void ListMethods(Methods& methods) override { methods.Add("ButtonAction", this, &TagGameTutorial::ButtonAction); }
  void NextStep();

  std::array<Handle<UiImage>, kMaxSteps> step_bullets_;
  Handle<UiText> message_;
  Handle<UiText> button_text_;
  Handle<UiImage> step_image_;
  Handle<UiImage> button_color_;
  std::array<std::shared_ptr<Sprite>, kMaxSteps> step_images_;
  Color next_color_;
  Color done_color_;
  Color step_active_color_;
  Color step_inactive_color_;
  /// The step that the button shows next.
  size_t current_step_ = 0;
};

/// While the player who is It is out of sight, points at them from the screen's border. It goes on an overlay canvas.
class PotatoIndicator final : public Component {
 public:
  static void Describe(Fields<PotatoIndicator>& fields);

  /// Where the way from the screen's centre to a point of Camera::WorldToScreen comes within `offset` of the border.
  /// All in pixels.
  static Vec2 GetIndicatorPosition(Vec3 screen_point, Vec2 screen_size, float offset);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }
  void OnLate() override;

  void SetIndicatorActive(bool active);
  void SetIndicatorPosition(Vec3 target);
  /// Turns the circle's top towards the border.
  Quat GetRotationOfIndicator(Vec2 position) const;

  Handle<SceneObject> indicator_circle_;
  Handle<SceneObject> indicator_fire_;
  Handle<UiRect> indicator_circle_rect_;
  Handle<UiRect> indicator_rect_;
  Screen* screen_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
