/*
 * Shows the players of the verified simulation frame as a list ranked by score. A fill reads the
 * scores into active_players_, sorts them, adds rows if there are too few, and then writes and
 * stacks the rows from the top. Rows are kept for reuse: spare ones are hidden, not destroyed.
 */
#include "client/Play/Leaderboard/Leaderboard.h"

#include <algorithm>

#include "client/Avatars/UserCache/UserCache.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Utility/TextUtils.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::client {

void Leaderboard::Describe(Fields<Leaderboard>& fields) {
  fields.Required("leaderboardRow", &Leaderboard::leaderboard_row_);
  fields.Required("contentRT", &Leaderboard::content_);
  fields.Authored("initialRowsQuantity", &Leaderboard::initial_rows_quantity_);
  fields.Authored("rowSpacing", &Leaderboard::row_spacing_);
  fields.Authored("contentHeightPadding", &Leaderboard::content_height_padding_);
  fields.Injected(&Leaderboard::user_cache_);
}

// Rows start inactive, and ShowRows activates those it needs. A quantity of zero or less adds
// nothing, which ShowRows relies on.
void Leaderboard::PopulateRows(int quantity) {
  for (int i = 0; i < quantity; ++i) {
    SceneObject& row = leaderboard_row_->Instantiate({.Parent = &content_->Object(), .Active = false});
    rows_.emplace_back(&row.Require<LeaderboardRow>());
  }
}

bool Leaderboard::FillRows() {
  // Without a verified frame, the list stays as the last fill left it, because ReadScores gives up
  // before it clears anything.
  if (!ReadScores()) return false;
  ShowRows();
  return true;
}

void Leaderboard::ShowRows() {
  // Stable, so that ties are in the same order on every device and don't swap places between two fills.
  std::ranges::stable_sort(active_players_, std::greater(), &PlayerScore::Score);
  const int players = static_cast<int>(active_players_.size());
  // With 5 players and 3 rows this adds 2. With 3 players and 5 rows it asks for -2, adds none,
  // and the loop below hides the last 2.
  PopulateRows(players - static_cast<int>(rows_.size()));
  for (int i = 0; i < std::ssize(rows_); ++i) rows_[i]->Object().SetActive(i < players);

  float height = 0;
  for (int i = 0; i < players; ++i) {
    const PlayerScore& player = active_players_[i];
    // Ranks follow the order in the list, so players with equal scores still get different
    // numbers.
    rows_[i]->UpdateRow(i + 1, player.ID, player.Score, player.IsLocal);
    UiRect& rect = UiRect::Of(rows_[i]->Object());
    rect.SetAnchoredPosition({0, -height});
    // Rows 40 high with a spacing of 10 sit at 0, -50 and -100. The height ends at 150, so the
    // spacing after the last row is part of the content.
    height += rect.SizeDelta().y + row_spacing_;
  }
  content_->SetSizeDelta({0, height + content_height_padding_});
}

bool Leaderboard::ReadScores() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return false;
  active_players_.clear();
  for (const auto [entity, info, score] : verified->Frame.Filter<sim::PlayerInfo, sim::Score>()) {
    // A player whose name isn't known is still listed, with a blank name. The lookup is made again
    // at the next fill, so the name can appear then.
    const std::string* name = user_cache_->TryGetUserDisplayName(info.AccountID.ToString());
    active_players_.push_back({name ? *name : "", score.Value, verified->Game.PlayerIsLocal(info.Player)});
  }
  return true;
}

void LeaderboardRow::Describe(Fields<LeaderboardRow>& fields) {
  fields.Required("rankingPositionText", &LeaderboardRow::ranking_position_text_);
  fields.Required("nameText", &LeaderboardRow::name_text_);
  fields.Required("scoreText", &LeaderboardRow::score_text_);
}

void LeaderboardRow::UpdateRow(int ranking_position, std::string_view player_name, int player_score, bool is_you) {
  ranking_position_text_->SetText(Format("{0}.", ranking_position));
  name_text_->SetText(TextUtils::TrimText(player_name, MAX_LENGTH));
  score_text_->SetText(std::to_string(player_score));
  Highlight(is_you);
}

}  // namespace tandemere::client
