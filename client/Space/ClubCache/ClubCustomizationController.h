#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::engine {
class MeshRenderer;
}

namespace tandemere::client {

class ClubCache;
class RTLEmojiTextUI;

/// Shows the club's name on its board and its mat, and its logo on its posters.
class ClubCustomizationController final : public Component {
 public:
  static void Describe(Fields<ClubCustomizationController>& fields);

 private:
  void OnStart() override;
  void OnDestroy() override { space_updates_.Reset(); }

  void UpdateContent();
  void UpdateDisplayName(const std::string& name);
  void UpdateEmojiLogo(const std::string& logo);
  void UpdateEmojiBackgroundColor(const Color& color);

  Handle<RTLEmojiTextUI> club_board_text_;
  Handle<RTLEmojiTextUI> entrance_mat_text_;
  std::vector<Handle<RTLEmojiTextUI>> poster_texts_;
  std::vector<Handle<MeshRenderer>> poster_mesh_renderers_;
  ClubCache* club_cache_ = nullptr;
  Subscription space_updates_;
};

}  // namespace tandemere::client
