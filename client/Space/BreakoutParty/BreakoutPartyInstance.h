#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::engine {
class Camera;
class Canvas;
class ParticleSystem;
class SpriteRenderer;
class UiImage;
class UiRect;
class UiRow;
class UiText;
struct Screen;
struct Sprite;
}  // namespace tandemere::engine

namespace tandemere::client {

class BreakoutPartyInstancePool;
class CamRig;
class KestryBridgeSystem;
class LocalUserDataManager;
class PartyCirclePopUpInteractable;

/// One size of the game info bubble, in canvas units.
struct BubbleConfigs {
  static void Describe(Fields<BubbleConfigs>& fields);

  int Height = 0;
  /// The widest that the game's name gets.
  int Width = 0;
  int FontSize = 0;
  int Padding = 0;
  int GameNameHeight = 0;
  /// Divides the size of the bubble's corners.
  float PixelsPerUnitMultiplier = 1;
};

/// The circle on the ground around a party's members. They see its party info bubble, with the buttons; everybody else
/// sees its game info bubble, with the activity. A circle from the pool looks as it last did until it is told
/// otherwise.
class BreakoutPartyInstance final : public Component, public EventTarget {
 public:
  using Pool = BreakoutPartyInstancePool;

  static void Describe(Fields<BreakoutPartyInstance>& fields);

  void Setup(const std::string& party_id);
  void CleanUp();

  /// Lays the circle out around the positions, and shows the bubble that is meant for the local user.
  void SetParticipants(std::span<const std::string> account_ids, std::span<const Vec3> positions);
  /// Throws for an unknown mode.
  void SetPrivacyMode(PartyPrivacyMode privacy_mode);

  void SetBubbleDefault();
  /// Leaves the icon as it is.
  void SetBubbleGame(const std::string& name);
  void SetBubbleYoutube();
  void SetBubblePhotobooth();
  /// Null brings back the icon of a party that is hanging out.
  void SetGameImage(std::shared_ptr<Sprite> sprite);

  /// Whether it has been placed around anyone since it left the pool.
  bool IsLaidOut() const { return is_laid_out_; }
  Color GetPartyColor() const;
  Vec3 GetCirclePosition() const { return Object().Position(); }
  float GetCircleDiameter() const { return 2 * circle_radius_ + extra_padding_; }
  PartyCirclePopUpInteractable& PopUpInteractable() const;

  // The buttons. Each only asks the host, which answers by changing the party.

  void LeaveParty();
  void TogglePrivacyMode();
  void InviteToParty();

 private:
  void OnCreate() override;
  void ListMethods(Methods& methods) override;

  void SetCirclePositionAndRadius(std::span<const Vec3> positions);
  void SetupInfoBubble(bool is_member);
  void SetupPartyInfoCanvas();
  Task<> UpdateInfoBubble();
  void PlaceInfoBubble(const Camera& camera);
  /// Throws for an unknown mode.
  bool IsLocked() const;
  void ShowActivity(const std::string& status, const std::string& name);
  void UpdateGameInfoBubbleProperties(const std::string& name);
  void ConfigBubble(const BubbleConfigs& config);

  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  CamRig* cam_rig_ = nullptr;
  Screen* screen_ = nullptr;

  std::string party_id_;
  bool is_laid_out_ = false;
  float circle_radius_ = 0;
  PartyPrivacyMode privacy_mode_ = PartyPrivacyMode::Unlocked;
  TaskId update_info_bubble_routine_{};

  // The circle.
  Color party_color_locked_{1, 0.92156863f, 0.015686275f, 1};
  Color party_color_unlocked_{0, 1, 0, 1};
  float minimum_circle_radius_ = 1.5f;
  /// Added to the diameter.
  float extra_padding_ = 2;
  /// Scaled to the diameter.
  Handle<SceneObject> circle_transform_;
  std::vector<Handle<SpriteRenderer>> circle_renderers_;
  Handle<ParticleSystem> circle_particles_;
  Handle<PartyCirclePopUpInteractable> pop_up_interactable_;

  // The party info bubble.
  Handle<SceneObject> party_info_bubble_;
  Handle<Canvas> party_info_bubble_canvas_;
  Handle<UiRect> party_info_bubble_container_rect_;
  /// In the world, on top of half the diameter.
  float party_info_bubble_offset_y_ = 100;
  Handle<UiText> leave_party_label_;
  Handle<UiImage> lock_button_;
  Handle<UiImage> lock_button_icon_;
  Color common_button_color_default_ = kWhite;
  Color common_button_color_locked_ = kWhite;
  std::shared_ptr<Sprite> locked_sprite_;
  std::shared_ptr<Sprite> unlocked_sprite_;

  // The game info bubble.
  Handle<SceneObject> game_info_bubble_;
  BubbleConfigs bubble_configs_min_;
  BubbleConfigs bubble_configs_max_;
  Handle<UiRect> game_anchor_rect_;
  Handle<UiRow> game_info_horizontal_layout_group_;
  Handle<UiImage> game_info_bubble_bg_;
  Handle<UiImage> game_info_bubble_outline_;
  Handle<UiImage> locked_status_;
  Handle<UiImage> game_icon_;
  Handle<UiText> game_status_;
  Handle<UiText> game_name_;
  /// Never shown: it measures the game's name at the largest configuration's font size.
  Handle<UiText> text_width_ref_;
  std::shared_ptr<Sprite> hanging_out_sprite_;
  std::shared_ptr<Sprite> photobooth_sprite_;
  std::shared_ptr<Sprite> youtube_sprite_;
};

/// Lends out a circle for a party's id.
class BreakoutPartyInstancePool final : public ComponentPool<BreakoutPartyInstance, const std::string&> {
  void SetUp(BreakoutPartyInstance& circle, const std::string& party_id) override { circle.Setup(party_id); }
  void CleanUp(BreakoutPartyInstance& circle) override { circle.CleanUp(); }
};

}  // namespace tandemere::client
