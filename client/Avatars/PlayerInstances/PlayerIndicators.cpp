/*
 * Draws what surrounds a character on the screen: name, status icons, speaking animation, number
 * marker and thought bubble. The status and speaking views subscribe when they are enabled and
 * store what each signal brings, because one signal carries one value while the picture depends on
 * several. The pivots take no signals; in every late update they read the camera, and the avatar
 * or player, afresh. The thought bubble isn't driven from here: a caller finds it through the
 * entity's view, then calls Show and Hide.
 */
#include "client/Avatars/PlayerInstances/PlayerIndicators.h"

#include <algorithm>

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/core/Text.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::client {
namespace {

constexpr ParameterId ANIMATOR_VISIBLE = "Visible";

/// Hebrew, Arabic, and Arabic's extensions and presentation forms.
bool IsRightToLeftLetter(char32_t letter) {
  // Both ends of a range belong to it. Digits and marks inside count as well as letters: the
  // Arabic digit 0x0661 lies in the second range, while the Latin 'a', 0x61, lies in none.
  constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x0591, 0x05F4}, {0x0600, 0x06FF}, {0x0870, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
  return std::ranges::any_of(kRanges, [letter](auto range) { return letter >= range.first && letter <= range.second; });
}

}  // namespace

void PlayerStatusView::Describe(Fields<PlayerStatusView>& fields) {
  fields.Required("instance", &PlayerStatusView::instance_);
  fields.Authored("nameTags", &PlayerStatusView::name_tags_);
  fields.Authored("namesToColour", &PlayerStatusView::names_to_colour_);
  fields.Authored("namePlate", &PlayerStatusView::name_plate_);
  fields.Required("audioStatePanel", &PlayerStatusView::audio_state_panel_);
  fields.Required("notSendingAudioIcon", &PlayerStatusView::not_sending_audio_icon_);
  fields.Required("mutedIcon", &PlayerStatusView::muted_icon_);
  fields.Required("blockedIndication", &PlayerStatusView::blocked_indication_);
}

void PlayerStatusView::OnEnable() {
  subscriptions_ += instance_->OnDisplayNameUpdated.Subscribe(this, &PlayerStatusView::ShowName);
  subscriptions_ += instance_->OnPlayerColorUpdated.Subscribe(this, &PlayerStatusView::ShowColor);
  // An unknown status counts as not sending, so it shows the same icon as a known silence.
  subscriptions_ += instance_->OnSendingAudioStatusUpdated.Subscribe([this](std::optional<bool> sending) {
    status_.SendingAudio = sending.value_or(false);
    ShowStatus();
  });
  subscriptions_ += instance_->OnMutedStatusUpdated.Subscribe([this](bool muted) {
    status_.Muted = muted;
    ShowStatus();
  });
  subscriptions_ += instance_->OnBlockedStatusUpdated.Subscribe([this](bool blocked) {
    status_.Blocked = blocked;
    ShowStatus();
  });

  // The blank state is set by hand and not through ShowStatus: the default status has SendingAudio
  // false, which would show the panel with its silent icon before anything is known. The first
  // status signal then draws the panel, both icons and the blocked indication.
  status_ = {};
  ShowName("");
  audio_state_panel_->SetActive(false);
  blocked_indication_->SetActive(false);
}

void PlayerStatusView::ShowName(const std::string& display_name) {
  const std::string shown = TextUtils::TrimText(display_name, DISPLAY_NAME_CHAR_LIMIT);
  // The whole name decides, so that trimming doesn't change which way it reads.
  const bool right_to_left = std::ranges::any_of(ToUtf32(display_name), IsRightToLeftLetter);
  for (const auto& tag : name_tags_) {
    tag->SetForceFix(right_to_left);
    tag->SetText(shown);
  }
  if (name_plate_) name_plate_->SetActive(!shown.empty());
}

void PlayerStatusView::ShowColor(Color color) {
  for (const auto& name : names_to_colour_) name->SetColor(color);
}

// Blocked hides the audio panel whatever the other two say, and muted wins over silent. A muted
// player who sends nothing gets the muted icon alone; one who sends and isn't muted gets no panel.
void PlayerStatusView::ShowStatus() {
  blocked_indication_->SetActive(status_.Blocked);
  muted_icon_->SetActive(status_.Muted);
  not_sending_audio_icon_->SetActive(!status_.SendingAudio && !status_.Muted);
  audio_state_panel_->SetActive(!status_.Blocked && (status_.Muted || !status_.SendingAudio));
}

void PlayerSpeakingIndicator::Describe(Fields<PlayerSpeakingIndicator>& fields) {
  fields.Required("playerInstance", &PlayerSpeakingIndicator::instance_);
  fields.Required("speakingAnimator", &PlayerSpeakingIndicator::speaking_animator_);
}

void PlayerSpeakingIndicator::OnEnable() {
  // Each signal brings one half of the condition, and the other half comes from what Show stored
  // last. A player unblocked in mid-speech is therefore shown speaking again without a new
  // speaking signal.
  subscriptions_ += instance_->OnSpeakingStatusUpdated.Subscribe(
      [this](std::optional<bool> speaking) { Show(speaking.value_or(false), blocked_); });
  subscriptions_ += instance_->OnBlockedStatusUpdated.Subscribe([this](bool blocked) { Show(speaking_, blocked); });
  Show(false, false);
}

void PlayerSpeakingIndicator::Show(bool speaking, bool blocked) {
  speaking_ = speaking;
  blocked_ = blocked;
  speaking_animator_->SetBool(ANIMATOR_VISIBLE, speaking && !blocked);
}

void PlayerPillfolk::Describe(Fields<PlayerPillfolk>& fields) {
  fields.Required("localPlayerMarker", &PlayerPillfolk::local_player_marker_);
  fields.Required("playerNumMarker", &PlayerPillfolk::player_num_marker_);
  fields.Authored("playerNumColourPropName", &PlayerPillfolk::player_num_colour_prop_name_);
  fields.Authored("playerNumColours", &PlayerPillfolk::player_num_colours_);
}

// Subscribes once and holds on until destruction, while the views above drop their subscriptions
// whenever they are disabled.
void PlayerPillfolk::OnCreate() {
  info_found_ = Object().Require<PlayerInstance>().OnPlayerInfoFound.Subscribe(
      [this](bool is_local, int player_num, auto...) { Show(is_local, player_num); });
}

void PlayerPillfolk::Show(bool is_local, int player_num) {
  local_player_marker_->SetActive(is_local);
  // Test avatars and disconnected characters have the number 0, and so no colour.
  player_num_marker_->SetEnabled(player_num > 0);
  // The index below relies on this test: number 0 would become -1 and then a huge size_t, and an
  // empty list would mean a remainder by zero.
  if (player_num <= 0 || player_num_colours_.empty()) return;

  // The block is read, changed and written back, so that other properties already in it survive.
  // Colours repeat when players outnumber them: with 4 colours, player 6 gets index 5 % 4 = 1, the
  // same as player 2.
  PropertyBlock block = player_num_marker_->GetPropertyBlock();
  block.SetColor(PropertyId(player_num_colour_prop_name_),
                 player_num_colours_[static_cast<size_t>(player_num - 1) % player_num_colours_.size()]);
  player_num_marker_->SetPropertyBlock(block);
}

void PlayerDataTimeoutNotifier::Describe(Fields<PlayerDataTimeoutNotifier>& fields) {
  fields.Required("instance", &PlayerDataTimeoutNotifier::instance_);
  fields.Authored("timeout", &PlayerDataTimeoutNotifier::timeout_);
}

void PlayerDataTimeoutNotifier::OnEnable() {
  subscriptions_ += instance_->OnDisplayNameUpdated.Subscribe([this](const auto&) { has_name_ = true; });
  subscriptions_ += instance_->OnAvatarUpdated.Subscribe([this](const auto&) { has_avatar_ = true; });
  Start(CheckForDataRoutine());
}

Task<> PlayerDataTimeoutNotifier::CheckForDataRoutine() {
  co_await Delay(timeout_);
  // One of the two isn't enough; the message prints both flags and so tells which is missing.
  if (has_name_ && has_avatar_) co_return;
  TD_LOG_ERROR("PlayerInstance for accountID '{0}' failed to get essential data after {1}s. hasName={2}; hasAvatar={3}",
               instance_->KestryID(), timeout_, has_name_, has_avatar_);
}

void BillboardPivot::Describe(Fields<BillboardPivot>& fields) {
  fields.Required("playerInstance", &BillboardPivot::player_instance_);
  fields.Authored("localOffset", &BillboardPivot::local_offset_);
  fields.Authored("zOffset", &BillboardPivot::z_offset_);
  fields.Injected(&BillboardPivot::cam_rig_);
}

void BillboardPivot::OnCreate() { view_ = player_instance_->Object().Get<PlayerTuvletInstance>(); }

void BillboardPivot::OnLate() {
  const SceneObject& camera = cam_rig_->PrimaryCamera->Object();
  // The model is asked for each time: it goes back to a pool, and from there to other players.
  TuvletInstance* avatar = view_ ? view_->TuvletInstance() : nullptr;
  // Without an anchor the object stays where it last was. With one, it is shifted along the line
  // to the camera: for an anchor at (0, 2, 0), a camera at (0, 2, 10) and an offset of -1 it lands
  // at (0, 2, 1), one unit nearer the camera.
  if (const std::optional<Vec3> anchor = avatar ? Anchor(*avatar, local_offset_) : std::nullopt) {
    Object().SetPosition(*anchor - Normalized(camera.Position() - *anchor) * z_offset_);
  }
  // Turned after the move, since the direction is taken from the new position. The object looks
  // away from the camera, and the camera's own up vector keeps it upright on the screen.
  Object().SetRotation(LookRotation(Object().Position() - camera.Position(), camera.Up()));
}

// The offset turns with the avatar as a whole and not with the head bone, so a nod moves the point
// without swinging the offset round.
std::optional<Vec3> PlayerHeadBillboardPivot::Anchor(TuvletInstance& avatar, Vec3 offset) const {
  const SceneObject* head = avatar.Animator()->Bone(HumanoidBone::Head);
  if (!head) return std::nullopt;
  return head->Position() + avatar.Object().Rotation() * offset;
}

// Measured from the avatar object's position, not from a bone. For an unturned avatar of height
// 1.8 and an offset of (0, 0.2, 0), the point lies 2 above that position.
std::optional<Vec3> PlayerTopBillboardPivot::Anchor(TuvletInstance& avatar, Vec3 offset) const {
  return avatar.Object().Position() + avatar.Object().Rotation() * (kUp * avatar.Height() + offset);
}

void PlayerFacingPivot::Describe(Fields<PlayerFacingPivot>& fields) {
  fields.Required("playerInstance", &PlayerFacingPivot::player_instance_);
  fields.Injected(&PlayerFacingPivot::cam_rig_);
}

void PlayerFacingPivot::OnLate() {
  const Vec3 camera_forward = cam_rig_->PrimaryCamera->Object().Forward();
  // The angle between the two directions, measured round the vertical, becomes a roll about z. A
  // player facing the same way as the camera gives 0, and y stays up; one facing the camera gives
  // 180, and y points down. The rotation is local, so it comes on top of the parent's turn to the
  // camera.
  Object().SetLocalRotation(
      AngleAxis(-SignedAngle(camera_forward, player_instance_->Object().Forward(), kUp), kForward));
}

}  // namespace tandemere::client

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
  bg_image_->SetSprite(bg_sprite ? std::move(bg_sprite) : bg_sprite_default_);
  content_image_->SetSprite(std::move(content_sprite));
  UiRect& icon = UiRect::Of(content_image_->Object());
  icon.SetAnchoredPosition(icon_offset);
  icon.SetSizeDelta(icon_size);

  SceneObject& bubble = *bubble_transform_;
  // Shrunk before the canvas is enabled, so that the bubble doesn't flash at its former size. The
  // earlier pop is killed so that two sequences don't scale the same object. With the default
  // duration it reaches 1.4 after 0.07 seconds and settles at 1 after 0.14.
  bubble.SetLocalScale(kZero);
  canvas_->SetEnabled(true);
  pop_.Kill();
  pop_ = tween::NewSequence(bubble)
             .Then(tween::Scale(bubble, Vec3(kPopScale), anim_duration_))
             .Then(tween::Scale(bubble, kOne, anim_duration_))
             .WithEase(Ease::InOutSine);
}

// Switches off just the canvas. A pop that is still running isn't stopped here; the next Show
// kills it.
void ThoughtBubbleView::Hide() {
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
