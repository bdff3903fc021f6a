#pragma once

#include "client/Play/Leaderboard/Leaderboard.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/UiImage.h"

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::client {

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

}  // namespace tandemere::client
