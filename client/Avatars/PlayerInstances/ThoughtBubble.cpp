/*
 * Shows an icon in a bubble with a short pop, and lets other code reach that bubble from an entity
 * reference. A caller gets the view through the static Find, then calls Show, which fills in both
 * images and restarts the scale animation. IsActive goes by the canvas's enabled flag, which Show
 * sets and Hide clears.
 */
#include "client/Avatars/PlayerInstances/ThoughtBubble.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::client {
namespace {

constexpr float kPopScale = 1.4f;

}  // namespace

void ThoughtBubbleView::Describe(Fields<ThoughtBubbleView>& fields) {
  fields.Required("canvas", &ThoughtBubbleView::canvas_);
  fields.Required("bubbleTransform", &ThoughtBubbleView::bubble_transform_);
  fields.Required("bgImage", &ThoughtBubbleView::bg_image_);
  fields.Required("contentImage", &ThoughtBubbleView::content_image_);
  fields.Required("bgSpriteDefault", &ThoughtBubbleView::bg_sprite_default_);
  fields.Authored("animDuration", &ThoughtBubbleView::anim_duration_);
}

void ThoughtBubbleView::Show(SpriteRef content_sprite, Vec2 icon_offset, Vec2 icon_size, SpriteRef bg_sprite) {
  // The default is copied, not moved, so it is still there for the next call without a background.
  bg_image_->SetSprite(bg_sprite ? std::move(bg_sprite) : bg_sprite_default_);
  content_image_->SetSprite(std::move(content_sprite));
  UiRect& icon = UiRect::Of(content_image_->Object());
  icon.SetAnchoredPosition(icon_offset);
  icon.SetSizeDelta(icon_size);

  SceneObject& bubble = *bubble_transform_;
  bubble.SetLocalScale(kZero);
  canvas_->SetEnabled(true);
  // A second Show during a pop would otherwise leave two sequences scaling the same object. Each
  // pop goes from 0 to 1.4 to 1, in 0.14 seconds at the default 0.07 per half.
  pop_.Kill();
  pop_ = tween::NewSequence(bubble)
             .Then(tween::Scale(bubble, Vec3(kPopScale), anim_duration_))
             .Then(tween::Scale(bubble, kOne, anim_duration_))
             .WithEase(Ease::InOutSine);
}

void ThoughtBubbleView::Hide() {
  // Scale and sprites stay as they are, since Show sets them all afresh.
  if (canvas_) canvas_->SetEnabled(false);
}

bool ThoughtBubbleView::IsActive() const { return canvas_->IsEnabled(); }

void ThoughtBubbleSystem::Describe(Fields<ThoughtBubbleSystem>& fields) {
  fields.Required("thoughtBubbleView", &ThoughtBubbleSystem::thought_bubble_view_);
}

ThoughtBubbleView* ThoughtBubbleSystem::Find(const runner::EntityViewUpdater& views, lockstep::EntityRef entity) {
  const runner::EntityView* view = views.GetView(entity);
  const auto* system = view ? view->Object().Get<ThoughtBubbleSystem>() : nullptr;
  return system ? system->ThoughtBubbleView() : nullptr;
}

}  // namespace tandemere::client
