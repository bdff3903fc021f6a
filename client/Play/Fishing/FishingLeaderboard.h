#pragma once

#include <string>

#include "client/Play/Leaderboard/Leaderboard.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::client {

/// Sets the local player's row apart by the colour of its texts.
class FishingLeaderboardRow final : public LeaderboardRow {
 public:
  static void Describe(Fields<FishingLeaderboardRow>& fields);

 private:
  void Highlight(bool is_you) override;

  Color default_color_ = kBlack;
  Color highlighted_color_ = kBlack;
};

/// Ranks everyone by their catches in a panel that folds open, and shows the local score in a badge above it.
class FishingLeaderboard final : public Leaderboard, public EventTarget {
 public:
  static void Describe(Fields<FishingLeaderboard>& fields);

  /// Unlike those of tag, its rows stand apart unless authored otherwise.
  FishingLeaderboard() { row_spacing_ = 10; }

  /// When it isn't, it stays hidden and empty.
  bool IsActive() const { return start_enabled_; }
  /// Goes by how the panel last came to rest, so a press while it moves doesn't turn it round.
  void ToggleButton();

 private:
  enum class LeaderboardStatus : uint8_t { Open, Closed, Undefined };

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override { subscriptions_.Reset(); }
  void OnDestroy() override { commands_.Reset(); }
  void ListMethods(Methods& methods) override { methods.Add("ToggleButton", this, &FishingLeaderboard::ToggleButton); }

  void InitialSetup();
  void RegisterCommands();
  void AddNewEntry(std::string row_player_name);

  void UpdateRows();
  void UpdateLocalPlayerScore(int new_score);
  /// Pops the button, the trophy and the score in, one after another.
  void AnimateElements();

  void OpenLeaderboard(bool immediately) { Fold(LeaderboardStatus::Open, immediately); }
  void CloseLeaderboard(bool immediately) { Fold(LeaderboardStatus::Closed, immediately); }
  void Fold(LeaderboardStatus status, bool immediately);
  void Settle();
  float HeightWhen(LeaderboardStatus status) const;

  bool start_enabled_ = true;
  Handle<Canvas> canvas_;
  /// The folding panel, authored at its open height.
  Handle<UiRect> leaderboard_info_;
  /// The button's arrow, authored as it looks while the panel is open.
  Handle<SceneObject> button_image_;
  Handle<UiText> local_player_score_text_;
  Handle<SceneObject> button_;
  Handle<SceneObject> trophy_;
  Handle<SceneObject> local_player_score_;
  /// Openings a second.
  float animation_speed_ = 2;
  float initial_anim_duration_ = 0.07f;
  float score_increase_anim_duration_ = 0.4f;
  Color score_increase_color_ = kWhite;

  runner::EventDispatcher* events_ = nullptr;
  console::Console* console_ = nullptr;

  LeaderboardStatus status_ = LeaderboardStatus::Undefined;
  LeaderboardStatus settled_status_ = LeaderboardStatus::Undefined;
  float viewport_height_default_ = 0;
  /// From 0 to 1 during a fold.
  float fold_time_ = 0;
  int local_player_last_score_ = 0;
  Tween elements_tween_;
  Tween score_color_tween_;
  Subscriptions subscriptions_;
  Subscriptions commands_;
};

}  // namespace tandemere::client
