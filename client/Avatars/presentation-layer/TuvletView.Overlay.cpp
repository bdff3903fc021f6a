/*
 * Shows what surrounds an avatar: two lines of text, a circle, a status icon, a thought bubble
 * with its icon, and the ghost look of the body. SetOverlay merges the incoming change into the
 * remembered state, then hands the change to the steps that switch things and lets the colour and
 * layout steps read the merged state. Layout comes last, because it measures the texts and places
 * the pictures that the earlier steps have set.
 */
#include "client/Avatars/presentation-layer/TuvletView.h"
#include "client/Avatars/presentation-layer/ContentService.h"
#include "platform/engine/ui/WorldText.h"

namespace tandemere::client {
namespace {

const PropertyId kCircleColor("_color");
const PropertyId kPicture("_MainTex");
// A billboard's size in xy and its offset in zw; pictures and texts name it differently.
const PropertyId kPicturePlacement("_MainTex_ST");
const PropertyId kTextPlacement("_billboardTransform");

// Adds to the block that the renderer already has, so a picture set by ShowPicture survives being
// moved.
void Place(Renderer& renderer, PropertyId placement, float scale, Vec2 offset) {
  PropertyBlock block = renderer.GetPropertyBlock();
  block.SetVector(placement, Vec4(scale, scale, offset));
  renderer.SetPropertyBlock(block);
}

/// Without a skin the renderer keeps its picture.
void ShowPicture(Renderer& renderer, bool shown, const ImageSkin* skin) {
  renderer.SetEnabled(shown);
  if (!shown || !skin) return;
  PropertyBlock block;
  block.SetTexture(kPicture, skin->ImageMedium);
  renderer.SetPropertyBlock(block);
}

bool UseTwoMaterials(const Mesh* mesh) { return mesh && mesh->SubMeshCount() > 1; }

}  // namespace

void TuvletView::SetOverlay(const TuvletOverlayState& state) {
  current_overlay_state_.Layer(state);
  const TuvletOverlayContent content = ContentService::LoadOverlayStateContent(state);
  SetTexts(state, content);
  // One changed colour is enough to apply both, since UpdateColor takes them from the merged
  // state.
  if (!StateConventions::IsNoChange(state.Color) || !StateConventions::IsNoChange(state.SubtextColor)) UpdateColor();
  if (!StateConventions::IsNoChange(state.CircleMode)) circle_->SetEnabled(state.CircleMode == CircleMode::ShowCircle);
  SetPictures(state, content);
  if (!StateConventions::IsNoChange(state.GhostMode)) SetGhost(state.GhostMode == BlockedMode::Blocked);
  UpdateOverlay();
}

void TuvletView::SetTexts(const TuvletOverlayState& changes, const TuvletOverlayContent& content) {
  if (const FontSkin* font = content.OverheadTextFontSkin) {
    overhead_text_->SetFont(font->BaseFont);
    overhead_sub_text_->SetFont(font->BaseFont);
  }
  if (changes.OverheadText) overhead_text_->SetText(*changes.OverheadText);
  if (changes.OverheadSubText) overhead_sub_text_->SetText(*changes.OverheadSubText);
}

void TuvletView::SetPictures(const TuvletOverlayState& changes, const TuvletOverlayContent& content) {
  // No change counts as having a bubble, so a bubble icon sent alone is shown. Sent together with
  // a BubbleSkin of none, it is hidden.
  const bool has_bubble = changes.BubbleSkin != kNoneId;
  if (!StateConventions::IsNoChange(changes.BubbleSkin)) ShowPicture(*bubble_, has_bubble, content.ThoughtBubble);
  if (!StateConventions::IsNoChange(changes.BubbleIconSkin))
    ShowPicture(*bubble_icon_, has_bubble && changes.BubbleIconSkin != kNoneId, content.ThoughtBubbleIcon);
  if (!StateConventions::IsNoChange(changes.StatusIconSkin))
    ShowPicture(*status_icon_, changes.StatusIconSkin != kNoneId, content.StatusIcon);
}

void TuvletView::SetGhost(bool blocked) {
  // The number of materials follows the mesh that each part has at this moment, so meshes should
  // be in place before the ghost look is set.
  for (const Handle<MeshRenderer>& part : parts_)
    part->SetMaterials(PartMaterials(UseTwoMaterials(part->GetMesh().get()), blocked));
}

void TuvletView::UpdateColor() {
  PropertyBlock block;
  block.SetColor(kCircleColor, current_overlay_state_.Color);
  circle_->SetPropertyBlock(block);
  overhead_text_->SetColor(current_overlay_state_.Color);
  overhead_sub_text_->SetColor(current_overlay_state_.SubtextColor);
}

// The icon stands left of the two lines, and all three are centred together over the head.
void TuvletView::UpdateOverlay() {
  const bool has_sub_text = current_overlay_state_.OverheadSubText != "";
  const Vec3 name = overhead_text_->TextBounds().Extents;
  const Vec3 sub_text = has_sub_text ? overhead_sub_text_->TextBounds().Extents : kZero;
  const bool has_icon = current_overlay_state_.StatusIconSkin != kNoneId;
  const float icon_size = has_icon ? status_icon_size_ : 0;

  const float text_x = has_icon ? (icon_size + status_icon_padding_) / 2 : 0;
  const float half_width = std::max(name.x, sub_text.x) + text_x;
  // With an icon of 0.23 and text half heights of 0.06 and 0.04, this is max(0.115, 0.1) = 0.115.
  // The name then moves up by 0.055 and the second line down by 0.075, so their outer edges line
  // up with the icon's.
  const float half_height = std::max(icon_size / 2, name.y + sub_text.y);
  Place(*overhead_text_, kTextPlacement, 1, {text_x, has_sub_text ? half_height - name.y : 0});
  Place(*overhead_sub_text_, kTextPlacement, 1, {text_x, sub_text.y - half_height});
  Place(*status_icon_, kPicturePlacement, icon_size, {icon_size / 2 - half_width, 0});
  Place(*bubble_, kPicturePlacement, 1, {0, bubble_offset_});
  Place(*bubble_icon_, kPicturePlacement, bubble_icon_scale_, {0, bubble_offset_});
}

}  // namespace tandemere::client
