#pragma once

#include <string_view>

#include "client/Prelude.h"
#include "platform/engine/ui/UiText.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
