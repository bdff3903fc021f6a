#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/tween/Tween.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::client {

class CamRig;
class PlayerInstance;
class PlayerTuvletInstance;
class TuvletInstance;

/// Keeps its object at a point of the player's avatar, turned to the camera. Without an avatar it only turns.
class BillboardPivot : public Component {
 public:
  static void Describe(Fields<BillboardPivot>& fields);

 protected:
  /// The point in the world, moved by `offset` in the avatar's space; nothing when it can't be found.
  virtual std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const = 0;

 private:
  void OnCreate() override;
  void OnLate() override;

  Handle<PlayerInstance> player_instance_;
  Vec3 local_offset_{0, 0.2f, 0};
  /// How far the object lies beyond its point as the camera sees it; negative keeps it clear of the avatar.
  float z_offset_ = -1;
  CamRig* cam_rig_ = nullptr;
  Handle<PlayerTuvletInstance> view_;
};

/// At the head, which it follows through every animation.
class PlayerHeadBillboardPivot final : public BillboardPivot {
  std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const override;
};

/// Above the standing avatar, hat and all.
class PlayerTopBillboardPivot final : public BillboardPivot {
  std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const override;
};

/// Below a billboard: rolls its object so that its y points the way the player faces, as seen on the screen.
class PlayerFacingPivot final : public Component {
 public:
  static void Describe(Fields<PlayerFacingPivot>& fields);

 private:
  void OnLate() override;

  Handle<PlayerInstance> player_instance_;
  CamRig* cam_rig_ = nullptr;
};

}  // namespace tandemere::client

// The small views on the player template. Those that show something start blank when they are enabled, so that a pooled
// instance shows nothing of the player who had it before.

namespace tandemere::engine {
class Animator;
class Renderer;
class UiText;
}  // namespace tandemere::engine

namespace tandemere::client {

class PlayerInstance;
class RTLEmojiTextUI;

/// The name tag, and the icons for a player who is silent, muted or blocked.
class PlayerStatusView final : public Component {
 public:
  static constexpr int DISPLAY_NAME_CHAR_LIMIT = 10;

  static void Describe(Fields<PlayerStatusView>& fields);

 private:
  struct Status {
    bool SendingAudio = false;
    bool Muted = false;
    bool Blocked = false;
  };

  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void ShowName(const std::string& display_name);
  void ShowColor(Color color);
  void ShowStatus();

  Handle<PlayerInstance> instance_;
  std::vector<Handle<RTLEmojiTextUI>> name_tags_;
  std::vector<Handle<UiText>> names_to_colour_;
  /// What the name is written on, if anything; hidden while there is no name.
  Handle<SceneObject> name_plate_;
  Handle<SceneObject> audio_state_panel_;
  Handle<SceneObject> not_sending_audio_icon_;
  Handle<SceneObject> muted_icon_;
  Handle<SceneObject> blocked_indication_;

  Status status_;
  Subscriptions subscriptions_;
};

/// Sets an animator's "Visible" while the player speaks and isn't blocked.
class PlayerSpeakingIndicator final : public Component {
 public:
  static void Describe(Fields<PlayerSpeakingIndicator>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void Show(bool speaking, bool blocked);

  Handle<PlayerInstance> instance_;
  Handle<Animator> speaking_animator_;
  bool speaking_ = false;
  bool blocked_ = false;
  Subscriptions subscriptions_;
};

/// Marks the local player, and colours a marker by the player's number. It sits on the player instance's object.
class PlayerPillfolk final : public Component {
 public:
  static void Describe(Fields<PlayerPillfolk>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { info_found_.Reset(); }

  void Show(bool is_local, int player_num);

  Handle<SceneObject> local_player_marker_;
  Handle<Renderer> player_num_marker_;
  std::string player_num_colour_prop_name_ = "_Color";
  std::vector<Color> player_num_colours_;
  Subscription info_found_;
};

/// Logs an error when the player's name or avatar is still missing after a while.
class PlayerDataTimeoutNotifier final : public Component {
 public:
  static void Describe(Fields<PlayerDataTimeoutNotifier>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  Task<> CheckForDataRoutine();

  Handle<PlayerInstance> instance_;
  /// In seconds.
  float timeout_ = 8;
  bool has_name_ = false;
  bool has_avatar_ = false;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client

// The bubble over a player's head.

namespace tandemere::engine {
class Canvas;
struct Sprite;
class UiImage;
}  // namespace tandemere::engine

namespace tandemere::runner {
class EntityViewUpdater;
}

namespace tandemere::client {

using SpriteRef = std::shared_ptr<Sprite>;

/// A bubble over a player's head that pops up with an icon.
class ThoughtBubbleView final : public Component {
 public:
  static void Describe(Fields<ThoughtBubbleView>& fields);

  /// The offset and size are in the units of the bubble's canvas. A null background stands for the default one.
  void Show(SpriteRef content_sprite, Vec2 icon_offset, Vec2 icon_size, SpriteRef bg_sprite);
  void Hide();
  bool IsActive() const;

 private:
  void OnCreate() override { Hide(); }
  /// The view goes back to a pool, and its next player inherits no thought.
  void OnDisable() override { Hide(); }

  Handle<Canvas> canvas_;
  Handle<SceneObject> bubble_transform_;
  Handle<UiImage> bg_image_;
  Handle<UiImage> content_image_;
  SpriteRef bg_sprite_default_;
  /// Seconds for each half of the pop.
  float anim_duration_ = 0.07f;
  Tween pop_;
};

/// On the top object of a player's view, where whoever has something to show finds the bubble.
class ThoughtBubbleSystem final : public Component {
 public:
  static void Describe(Fields<ThoughtBubbleSystem>& fields);

  /// Null when the entity has no view, or its view no bubble.
  static client::ThoughtBubbleView* Find(const runner::EntityViewUpdater& views, lockstep::EntityRef entity);

  client::ThoughtBubbleView* ThoughtBubbleView() const { return thought_bubble_view_; }

 private:
  Handle<client::ThoughtBubbleView> thought_bubble_view_;
};

}  // namespace tandemere::client
