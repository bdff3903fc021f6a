#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/ClubCache/FlatBuffers/SpaceMetadataMessages.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::engine {
class MeshRenderer;
}

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class KestryBridgeSystem;

/// The name and logo of the club whose space is open. They last until a join or the host replaces them.
class ClubCache final : public Component, public IJoinClub {
 public:
  static void Describe(Fields<ClubCache>& fields);

  const std::optional<std::string>& DisplayName() const { return display_name_; }
  const std::optional<std::string>& EmojiLogo() const { return emoji_logo_; }
  const Color& EmojiBackgroundColor() const { return emoji_background_color_; }

  // These raise no event.

  void UpdateDisplayName(std::optional<std::string> name) override { display_name_ = std::move(name); }
  void UpdateEmojiLogo(std::optional<std::string> logo) override { emoji_logo_ = std::move(logo); }
  /// An absent colour keeps the present one.
  void UpdateEmojiBackgroundColor(const std::optional<FBColor>& color) override;

  /// Raised after an update from the host.
  Signal<> SpaceUpdatedAction;

 private:
  void OnCreate() override;
  void HandleUpdateSpaceRequest(const FBUpdateSpace& request, const RequestId& id);
  void TestUpdateClub(std::string display_name, std::string emoji_logo);

  std::optional<std::string> display_name_;
  std::optional<std::string> emoji_logo_;
  Color emoji_background_color_ = kClear;
  KestryBridgeSystem* bridge_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions subscriptions_;
};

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
