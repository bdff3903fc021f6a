#pragma once

#include <memory>

#include "client/Prelude.h"
#include "platform/engine/tween/Tween.h"
#include "platform/lockstep/ecs/EntityRef.h"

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
