/*
 * Turns a rank, a name and a score into the texts of one line, and leaves the look of the local
 * player's line to the subclass.
 */
#include "client/Play/Leaderboard/LeaderboardRow.h"

#include "client/Shell/Utility/TextUtils.h"

namespace tandemere::client {

void LeaderboardRow::Describe(Fields<LeaderboardRow>& fields) {
  fields.Required("rankingPositionText", &LeaderboardRow::ranking_position_text_);
  fields.Required("nameText", &LeaderboardRow::name_text_);
  fields.Required("scoreText", &LeaderboardRow::score_text_);
}

void LeaderboardRow::UpdateRow(int ranking_position, std::string_view player_name, int player_score, bool is_you) {
  ranking_position_text_->SetText(Format("{0}.", ranking_position));
  // The dots come on top of the 16 characters: "Cyrus the Considerable" shows as "Cyrus the
  // Consid...".
  name_text_->SetText(TextUtils::TrimText(player_name, MAX_LENGTH));
  score_text_->SetText(std::to_string(player_score));
  // Called with false as well, since a reused row may still be marked.
  Highlight(is_you);
}

}  // namespace tandemere::client
