/*
 * Runs one party's circle and the two bubbles that go with it. Setup stores the party id that the
 * leave, invite and privacy requests to the native side carry. SetParticipants then fits the
 * circle round the given positions, registers its pop-up and picks a bubble: the party one, placed
 * each frame through the UI camera, for a local user who is in the party, and the game one
 * otherwise. SetPrivacyMode recolours the circle and swaps the lock icons, while the SetBubble
 * methods fill the game bubble through ShowActivity, which sizes it to the name.
 */
#include "client/Space/BreakoutParty/BreakoutPartyInstance.h"

#include <algorithm>

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/BreakoutParty/SmallestEnclosingCircle.h"
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Layouts.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::client {
namespace {

// Stands before the photo booth's name too, not just before the default one.
constexpr char kDefaultGameStatus[] = "Currently";
constexpr char kPlayingStatusText[] = "Playing";
constexpr char kWatchingStatusText[] = "Watching";
constexpr char kDefaultGameName[] = "Hanging Out";
constexpr char kPhotoboothName[] = "Photo Booth";
constexpr char kYoutubeName[] = "YouTube";
constexpr char kLeaveButtonText[] = "Leave Party";

/// The highest that the party info bubble goes, as a share of the screen.
constexpr float kMaxBubbleHeight = 0.9f;

}  // namespace

void BubbleConfigs::Describe(Fields<BubbleConfigs>& fields) {
  fields.Required("height", &BubbleConfigs::Height);
  fields.Authored("width", &BubbleConfigs::Width);
  fields.Required("fontSize", &BubbleConfigs::FontSize);
  fields.Required("padding", &BubbleConfigs::Padding);
  fields.Required("gameNameHeight", &BubbleConfigs::GameNameHeight);
  fields.Authored("pixelsPerUnitMultiplier", &BubbleConfigs::PixelsPerUnitMultiplier);
}

void BreakoutPartyInstance::Describe(Fields<BreakoutPartyInstance>& fields) {
  using Self = BreakoutPartyInstance;
  fields.Injected(&Self::bridge_);
  fields.Injected(&Self::local_user_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::screen_);

  fields.Authored("partyColorLocked", &Self::party_color_locked_);
  fields.Authored("partyColorUnlocked", &Self::party_color_unlocked_);
  fields.Authored("minimumCircleRadius", &Self::minimum_circle_radius_);
  fields.Authored("extraPadding", &Self::extra_padding_);
  fields.Required("circleTransform", &Self::circle_transform_);
  fields.Required("circleRenderers", &Self::circle_renderers_);
  fields.Required("circleParticles", &Self::circle_particles_);
  fields.Required("popUpInteractable", &Self::pop_up_interactable_);

  fields.Required("partyInfoBubble", &Self::party_info_bubble_);
  fields.Required("partyInfoBubbleCanvas", &Self::party_info_bubble_canvas_);
  fields.Required("partyInfoBubbleContainerRect", &Self::party_info_bubble_container_rect_);
  fields.Authored("partyInfoBubbleOffsetY", &Self::party_info_bubble_offset_y_);
  fields.Required("leavePartyLabel", &Self::leave_party_label_);
  fields.Required("lockButton", &Self::lock_button_);
  fields.Required("lockButtonIcon", &Self::lock_button_icon_);
  fields.Required("commonButtonColorDefault", &Self::common_button_color_default_);
  fields.Required("commonButtonColorLocked", &Self::common_button_color_locked_);
  fields.Required("lockedSprite", &Self::locked_sprite_);
  fields.Required("unlockedSprite", &Self::unlocked_sprite_);

  fields.Required("gameInfoBubble", &Self::game_info_bubble_);
  fields.Required("bubbleConfigsMin", &Self::bubble_configs_min_);
  fields.Required("bubbleConfigsMax", &Self::bubble_configs_max_);
  fields.Required("gameAnchorRect", &Self::game_anchor_rect_);
  fields.Required("gameInfoHorizontalLayoutGroup", &Self::game_info_horizontal_layout_group_);
  fields.Required("gameInfoBubbleBg", &Self::game_info_bubble_bg_);
  fields.Required("gameInfoBubbleOutline", &Self::game_info_bubble_outline_);
  fields.Required("lockedStatus", &Self::locked_status_);
  fields.Required("gameIcon", &Self::game_icon_);
  fields.Required("gameStatus", &Self::game_status_);
  fields.Required("gameName", &Self::game_name_);
  fields.Required("textWidthRef", &Self::text_width_ref_);
  fields.Required("hangingOutSprite", &Self::hanging_out_sprite_);
  fields.Required("photoboothSprite", &Self::photobooth_sprite_);
  fields.Required("youtubeSprite", &Self::youtube_sprite_);
}

void BreakoutPartyInstance::OnCreate() {
  // UpdateGameInfoBubbleProperties measures names with this label, so its font size has to be set
  // before the first measurement. Names are measured at the larger configuration's size, whichever
  // one is shown in the end.
  text_width_ref_->SetFontSize(static_cast<float>(bubble_configs_max_.FontSize));
}

void BreakoutPartyInstance::ListMethods(Methods& methods) {
  methods.Add("LeaveParty", this, &BreakoutPartyInstance::LeaveParty);
  methods.Add("TogglePrivacyMode", this, &BreakoutPartyInstance::TogglePrivacyMode);
  methods.Add("InviteToParty", this, &BreakoutPartyInstance::InviteToParty);
}

void BreakoutPartyInstance::Setup(const std::string& party_id) {
  // The requests to the native side send this id, so Setup has to run before any button is used.
  party_id_ = party_id;
  pop_up_interactable_->SetPartyID(party_id);
  SetupPartyInfoCanvas();
}

void BreakoutPartyInstance::CleanUp() {
  pop_up_interactable_->Deregister();
  // Stays false until SetCirclePositionAndRadius next gets at least one position.
  is_laid_out_ = false;
}

PartyCirclePopUpInteractable& BreakoutPartyInstance::PopUpInteractable() const { return *pop_up_interactable_; }

// Layout.

void BreakoutPartyInstance::SetParticipants(std::span<const std::string> account_ids, std::span<const Vec3> positions) {
  // With no positions this leaves the circle as it was, and the steps below still run.
  SetCirclePositionAndRadius(positions);
  pop_up_interactable_->Register();
  leave_party_label_->SetText(kLeaveButtonText);
  // Membership depends only on the ids; they are not matched up with the positions.
  SetupInfoBubble(std::ranges::find(account_ids, local_user_->LocalAccountID()) != account_ids.end());
}

void BreakoutPartyInstance::SetupInfoBubble(bool is_member) {
  party_info_bubble_->SetActive(is_member);
  game_info_bubble_->SetActive(!is_member);
  // SetParticipants may be called again and again. Without this, each call for a member would
  // leave another loop running, and the handle to the former one would be lost.
  Stop(update_info_bubble_routine_);
  if (is_member) update_info_bubble_routine_ = Start(UpdateInfoBubble());
}

void BreakoutPartyInstance::SetCirclePositionAndRadius(std::span<const Vec3> positions) {
  if (positions.empty()) {
    TD_LOG_WARNING("Trying to update a circle with no containing points. Do not do this plz.");
    return;
  }
  std::vector<CirclePoint> points;
  float lowest = positions.front().y;
  for (const Vec3& position : positions) {
    // The circle is fitted on the ground plane, so a point's second number is the world's z, not
    // its y.
    points.push_back({position.x, position.z});
    lowest = std::min(lowest, position.y);
  }
  const Circle circle = SmallestEnclosingCircle::MakeCircle(points);

  // Center.Y is a world z for the same reason. The height is that of the lowest participant: with
  // heights of 0.2, 0 and 1.5 the circle lies at 0.
  Object().SetPosition(Vec3(circle.Center.X, lowest, circle.Center.Y));
  // One participant alone, or several on one spot, would give a circle of no size, so the authored
  // minimum takes over.
  circle_radius_ = std::max(minimum_circle_radius_, static_cast<float>(circle.Radius));
  const float diameter = GetCircleDiameter();
  // Only the two ground axes are scaled.
  circle_transform_->SetLocalScale({diameter, 1, diameter});
  // The pop-up gets half of the same diameter, so its reach agrees with the circle that is drawn.
  pop_up_interactable_->SetRadius(diameter / 2);
  is_laid_out_ = true;
}

// The party info bubble.

void BreakoutPartyInstance::SetupPartyInfoCanvas() {
  // Without a UI camera the canvas keeps its authored mode.
  if (!cam_rig_->UiCamera) return;
  party_info_bubble_canvas_->Mode = CanvasMode::Camera;
  party_info_bubble_canvas_->Camera = cam_rig_->UiCamera;
}

Task<> BreakoutPartyInstance::UpdateInfoBubble() {
  // Ends for good once the camera is gone; only another SetupInfoBubble for a member starts it
  // again.
  while (cam_rig_->UiCamera) {
    PlaceInfoBubble(*cam_rig_->UiCamera);
    // Gives up control between placements; without it the loop would never let the frame finish.
    co_await NextFrame();
  }
}

void BreakoutPartyInstance::PlaceInfoBubble(const Camera& camera) {
  const float canvas_height = party_info_bubble_canvas_->ReferenceResolution.y;
  // Converts screen heights to canvas heights. A reference height of 1920 on a screen 2400 high
  // gives 0.8, so a point at 1000 on the screen is at 800 on the canvas.
  const float screen_factor = canvas_height / screen_->Size().y;
  const float max_height = canvas_height * kMaxBubbleHeight;
  // A square screen counts as landscape.
  const bool is_landscape = screen_->Width >= screen_->Height;

  UiRect& container = *party_info_bubble_container_rect_;
  // The lift includes half the diameter, so a wider circle pushes the bubble further up.
  const Vec3 above = GetCirclePosition() + kUp * (GetCircleDiameter() / 2 + party_info_bubble_offset_y_);
  const float y = (camera.WorldToScreen(above).y + container.Height() / 2) * screen_factor;
  // Landscape ignores the circle's height and pins the bubble to the limit. In portrait the bubble
  // follows the circle and stops at the limit: with a reference height of 1920 that is 1728, so
  // 880 stays and 1800 becomes 1728.
  container.SetAnchoredPosition({0, is_landscape ? max_height : std::min(y, max_height)});
}

void BreakoutPartyInstance::LeaveParty() { bridge_->SendRequestToNative(FBRequestLeaveOrEndPartyRequest{party_id_}); }

void BreakoutPartyInstance::InviteToParty() { bridge_->SendRequestToNative(FBRequestInviteToPartyRequest{party_id_}); }

void BreakoutPartyInstance::TogglePrivacyMode() {
  // IsLocked throws for a mode it doesn't know, before the field changes or a request goes out.
  // The icons and colours are not touched here; they change when SetPrivacyMode is called. A
  // second toggle before then flips the new value back.
  privacy_mode_ = IsLocked() ? PartyPrivacyMode::Unlocked : PartyPrivacyMode::Locked;
  bridge_->SendRequestToNative(FBRequestPartyUpdateRequest{party_id_, privacy_mode_});
}

// Privacy.

bool BreakoutPartyInstance::IsLocked() const {
  if (privacy_mode_ != PartyPrivacyMode::Locked && privacy_mode_ != PartyPrivacyMode::Unlocked) {
    throw InvalidOperationError(
        Format("PartyPrivacyMode {0} not implemented on BreakoutPartyInstance yet!", privacy_mode_));
  }
  return privacy_mode_ == PartyPrivacyMode::Locked;
}

Color BreakoutPartyInstance::GetPartyColor() const {
  switch (privacy_mode_) {
    case PartyPrivacyMode::Unlocked: return party_color_unlocked_;
    case PartyPrivacyMode::Locked: return party_color_locked_;
  }
  // Reached only for a mode that is neither of the two. SetPrivacyMode never gets this far with
  // one, since IsLocked throws first.
  return kWhite;
}

void BreakoutPartyInstance::SetPrivacyMode(PartyPrivacyMode privacy_mode) {
  privacy_mode_ = privacy_mode;
  // Checked ahead of the changes below, so an unknown mode throws before any sprite or colour is
  // altered.
  const bool locked = IsLocked();
  locked_status_->SetSprite(locked ? locked_sprite_ : unlocked_sprite_);
  lock_button_icon_->SetSprite(locked ? locked_sprite_ : unlocked_sprite_);
  lock_button_->SetColor(locked ? common_button_color_locked_ : common_button_color_default_);

  const Color color = GetPartyColor();
  circle_particles_->Settings.StartColor = color;
  for (const Handle<SpriteRenderer>& renderer : circle_renderers_) renderer->Color = color;
}

// The game info bubble.

void BreakoutPartyInstance::SetGameImage(std::shared_ptr<Sprite> sprite) {
  // A null sprite stands for no game picture and brings back the hanging-out one.
  game_icon_->SetSprite(sprite ? std::move(sprite) : hanging_out_sprite_);
}

void BreakoutPartyInstance::SetBubbleDefault() {
  SetGameImage(nullptr);
  ShowActivity(kDefaultGameStatus, kDefaultGameName);
}

// Leaves the icon alone, unlike the other three. The game's picture has to come through
// SetGameImage, or the previous activity's icon stays beside the new name.
void BreakoutPartyInstance::SetBubbleGame(const std::string& name) { ShowActivity(kPlayingStatusText, name); }

void BreakoutPartyInstance::SetBubbleYoutube() {
  SetGameImage(youtube_sprite_);
  ShowActivity(kWatchingStatusText, kYoutubeName);
}

void BreakoutPartyInstance::SetBubblePhotobooth() {
  SetGameImage(photobooth_sprite_);
  ShowActivity(kDefaultGameStatus, kPhotoboothName);
}

void BreakoutPartyInstance::ShowActivity(const std::string& status, const std::string& name) {
  game_status_->SetText(status);
  game_name_->SetText(name);
  UpdateGameInfoBubbleProperties(name);
}

void BreakoutPartyInstance::UpdateGameInfoBubbleProperties(const std::string& name) {
  text_width_ref_->SetText(name);
  const float width = text_width_ref_->PreferredWidth();
  const auto max_width = static_cast<float>(bubble_configs_max_.Width);
  // A name exactly as wide as the limit counts as too long. With a limit of 200, a name of 180
  // gets a width of 180 and the smaller configuration; one of 260 gets 200 and the larger
  // configuration.
  const bool fits = width < max_width;
  game_name_->GetRect().Preferred.x = fits ? width : max_width;
  // Only a name that was cut to the limit needs its letters resized to fit.
  game_name_->SetAutoSize(!fits);
  ConfigBubble(fits ? bubble_configs_min_ : bubble_configs_max_);
}

void BreakoutPartyInstance::ConfigBubble(const BubbleConfigs& config) {
  // Outline and background take the same divisor, so that their rounded corners keep matching.
  game_info_bubble_outline_->EditStyle().CornerDivisor = config.PixelsPerUnitMultiplier;
  game_info_bubble_bg_->EditStyle().CornerDivisor = config.PixelsPerUnitMultiplier;
  Insets& padding = game_info_horizontal_layout_group_->Padding;
  // Only the sides change; the top and bottom padding stay as authored.
  padding.Left = padding.Right = static_cast<float>(config.Padding);
  game_name_->SetFontSize(static_cast<float>(config.FontSize));
  game_name_->GetRect().SetHeight(static_cast<float>(config.GameNameHeight));
  // Its width follows the row's by itself.
  game_anchor_rect_->SetHeight(static_cast<float>(config.Height));
}

}  // namespace tandemere::client
