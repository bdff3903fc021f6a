#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::client {

class UserCache;

/// One player's line of a leaderboard. A subclass says how the local player's stands out.
class LeaderboardRow : public Component {
 public:
  /// A longer name is cut.
  static constexpr int MAX_LENGTH = 16;

  static void Describe(Fields<LeaderboardRow>& fields);

  void UpdateRow(int ranking_position, std::string_view player_name, int player_score, bool is_you);

 protected:
  virtual void Highlight(bool is_you) = 0;

  Handle<UiText> ranking_position_text_;
  /// Must not be authored as "rich": users choose their names.
  Handle<UiText> name_text_;
  Handle<UiText> score_text_;
};

struct PlayerScore {
  /// The display name; empty when the host has sent none.
  std::string ID;
  int Score = 0;
  bool IsLocal = false;
};

/// Lists the players' scores, highest first. A subclass decides when the list is filled and when it is seen.
class Leaderboard : public Component {
 public:
  static void Describe(Fields<Leaderboard>& fields);

 protected:
  /// Adds that many hidden rows. Rows are reused and never destroyed.
  void PopulateRows(int quantity);
  /// Ranks the players of the verified frame into `active_players_` and the rows. False when no game is running.
  bool FillRows();
  /// Sorts `active_players_` as it stands, and shows it in the rows.
  void ShowRows();

  /// The rows' parent, which grows with their number.
  Handle<UiRect> content_;
  int initial_rows_quantity_ = 15;
  float row_spacing_ = 0;
  std::vector<PlayerScore> active_players_;
  UserCache* user_cache_ = nullptr;

 private:
  bool ReadScores();

  /// Its top object has a LeaderboardRow, and a rectangle of a fixed height that is anchored at the top.
  TemplateRef leaderboard_row_;
  float content_height_padding_ = 50;
  std::vector<Handle<LeaderboardRow>> rows_;
};

}  // namespace tandemere::client
