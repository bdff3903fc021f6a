/*
 * Puts an avatar's state on screen. Describe and ReadParts bind the view to its template, and
 * OnEnable builds the animation graph that the frame, animation and body shape setters need.
 * SetState then passes each piece of a state to its own setter. Apart from the frame, which is
 * applied whole, a setter first merges the change into the remembered state, loads content for the
 * change alone, and touches only what was asked for. Steps that need a complete picture, such as
 * colours and the layout of the name tag, read the merged state instead.
 */
#include "client/Avatars/presentation-layer/TuvletView.h"

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/presentation-layer/ContentService.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client {
namespace {

const PropertyId kOwnColor("_Replace_To_1");
const PropertyId kSkinColor("_Replace_To_2");

// What the height of a body type does to the avatar's scale.
constexpr float kShortest = 0.92f;
// The height factor runs from 0.92 at height 0 through 0.99 at 0.5 to 1.06 at 1.
constexpr float kHeightRange = 0.14f;

constexpr TuvletPart kSkinnedParts[] = {TuvletPart::Head, TuvletPart::Gloves, TuvletPart::Shirt, TuvletPart::Pants,
                                        TuvletPart::Shoes};

// For the parts named here SetColors leaves the block's own colour as the part before them set it,
// so the order of kTuvletParts matters.
bool HasOwnColor(TuvletPart part) {
  return part != TuvletPart::Head && part != TuvletPart::Nose && part != TuvletPart::Mouth && part != TuvletPart::Hat;
}

/// A direction in the avatar's space, as the gaits take it.
float TurnsFromBehind(Vec3 direction) { return glm::fract(std::atan2(direction.z, direction.x) / (2 * kPi) + 0.25f); }

constexpr BodyShapeCube kSmallBodies = SmallBodies(0.1f);

// The bits of a corner's index are its place in the cube: 4 is the far end in x, 2 in y and 1 in
// z. The x pairs are blended first, then y, then z, so place (1, 0, 0) gives exactly corner 4.
// Nothing is clamped, and a place outside 0 to 1 extrapolates.
float TrilinearInterpolation(const BodyShapeCube& cube, size_t shape, Vec3 place) {
  const auto by_size = [&](size_t corner) {
    return LerpUnclamped(cube[corner][shape], cube[corner + 4][shape], place.x);
  };
  const auto by_muscles = [&](size_t corner) { return LerpUnclamped(by_size(corner), by_size(corner + 2), place.y); };
  return LerpUnclamped(by_muscles(0), by_muscles(1), place.z);
}

/// The blend shapes that make a body type's size (x), muscles (y) and curves (z).
BodyShapeWeights WeighBodyShapes(Vec4 body_type) {
  const BodyShapeCube& cube = body_type.x < 0.5f ? kSmallBodies : kLargeBodies;
  // Size is measured outwards from the middle, 0.5, in whichever cube was chosen, and curves are
  // turned round. Body type (0.25, 0.5, 1) uses the small cube at (0.5, 0.5, 0); a size of 0.8
  // lies at 0.6 in the large one.
  const Vec3 place(std::abs(body_type.x - 0.5f) * 2, body_type.y, 1 - body_type.z);
  BodyShapeWeights weights;
  for (size_t shape = 0; shape < weights.size(); ++shape) weights[shape] = TrilinearInterpolation(cube, shape, place);
  return weights;
}

const PropertyId kCircleColor("_color");
const PropertyId kPicture("_MainTex");
// A billboard's size in xy and its offset in zw; pictures and texts name it differently.
const PropertyId kPicturePlacement("_MainTex_ST");
const PropertyId kTextPlacement("_billboardTransform");

void Place(Renderer& renderer, PropertyId placement, float scale, Vec2 offset) {
  PropertyBlock block = renderer.GetPropertyBlock();
  block.SetVector(placement, Vec4(scale, scale, offset));
  renderer.SetPropertyBlock(block);
}

/// Without a skin the renderer keeps its picture.
void ShowPicture(Renderer& renderer, bool shown, const ImageSkin* skin) {
  renderer.SetEnabled(shown);
  if (!shown || !skin) return;
  // This block starts empty and holds no placement. UpdateOverlay, at the end of SetOverlay, adds
  // that again.
  PropertyBlock block;
  block.SetTexture(kPicture, skin->ImageMedium);
  renderer.SetPropertyBlock(block);
}

bool UseTwoMaterials(const Mesh* mesh) { return mesh && mesh->SubMeshCount() > 1; }

}  // namespace

// The strings are the keys under which the template stores each field, so they can't be changed
// without the templates. The last four are plain numbers that have defaults in the class.
void TuvletView::Describe(Fields<TuvletView>& fields) {
  fields.Required("rootTransform", &TuvletView::root_transform_);
  fields.Required("headTransform", &TuvletView::head_transform_);
  fields.Custom("parts", std::mem_fn(&TuvletView::ReadParts));
  fields.Required("sharedMaterial", &TuvletView::shared_material_);
  fields.Required("sharedMaterialTransparent", &TuvletView::shared_material_transparent_);
  fields.Required("sharedMaterialBlocked", &TuvletView::shared_material_blocked_);
  fields.Required("animator", &TuvletView::animator_);
  fields.Required("armsOpenClip", &TuvletView::arms_open_clip_);
  fields.Required("armsMask", &TuvletView::arms_mask_);
  fields.Required("overheadText", &TuvletView::overhead_text_);
  fields.Required("overheadSubText", &TuvletView::overhead_sub_text_);
  fields.Required("circle", &TuvletView::circle_);
  fields.Required("statusIcon", &TuvletView::status_icon_);
  fields.Required("bubble", &TuvletView::bubble_);
  fields.Required("bubbleIcon", &TuvletView::bubble_icon_);
  fields.Authored("statusIconSize", &TuvletView::status_icon_size_);
  fields.Authored("statusIconPadding", &TuvletView::status_icon_padding_);
  fields.Authored("bubbleOffset", &TuvletView::bubble_offset_);
  fields.Authored("bubbleIconScale", &TuvletView::bubble_icon_scale_);
}

void TuvletView::ReadParts(const Node& parts, const FieldContext& context) {
  // Stored by enum index, because Part() looks a renderer up that way and doesn't check the
  // handle.
  for (const TuvletPartInfo& part : kTuvletParts) ReadField(parts[part.Name], parts_[IndexOf(part.Part)], context);
}

void TuvletView::OnEnable() {
  // Where the icon stands until the first overlay lays the tag out.
  PropertyBlock block;
  block.SetVector(PropertyId("_MainTex_ST"), Vec4(0.25f, 0.25f, -0.6f, 0));
  status_icon_->SetPropertyBlock(block);
  // Until this has run, and again after OnDisable, Playable() throws, so states can be applied
  // only while the view is enabled.
  playable_.emplace(*animator_, arms_open_clip_, arms_mask_);
}

void TuvletView::SetState(const TuvletState& state) {
  instance_id_ = state.InstanceId;
  SetFrame(state.FrameState);
  SetAnimation(state.AnimationState);
  // Goes before the overlay, because SetGhost counts the sub-meshes of the meshes that this step
  // installs.
  SetAvatar(state.AvatarState);
  SetEmote(state.EmoteState);
  SetOverlay(state.OverlayState);
}

void TuvletView::SetFrame(const TuvletFrameState& state) {
  root_transform_->SetLocalPosition(state.Position);
  // The cross product with up is level, which drops pitch and roll and keeps the heading.
  root_transform_->SetLocalRotation(LookRotation(glm::cross(state.Rotation * kRight, kUp)));
  scale_ = state.Scale;
  UpdateScale();

  // Height is left out: a joystick of (0.3, 2, 0.4) gives a speed of 0.5.
  Playable().SetInputTargetSpeed(std::hypot(state.Joystick.x, state.Joystick.z));
  // The world direction is turned into the avatar's space first. There, backwards gives 0, right
  // 0.25, straight ahead 0.5 and left 0.75 of a turn.
  Playable().SetInputVelocityAngle(TurnsFromBehind(glm::inverse(Object().Rotation()) * state.Joystick));
}

void TuvletView::UpdateScale() {
  // Both factors are remembered, since SetFrame changes one and SetBodyShape the other. With scale
  // 2 and height factor 1.06 the root gets 2.12 and the head 1 / 1.06, which brings the head back
  // to 2. SetAvatar lets no negative height through, so the divisor stays at 0.92 or more.
  const float scale = scale_ * height_factor_;
  root_transform_->SetLocalScale(Vec3(scale));
  head_transform_->SetLocalScale(Vec3(1 / height_factor_));
  Playable().SetScale(scale);
}

void TuvletView::SetAnimation(const TuvletAnimationState& state) {
  current_animation_state_.Layer(state);
  const TuvletAnimationContent content = ContentService::LoadAnimationStateContent(state);
  // A gait can't be taken away, only replaced: without a skin the current one goes on.
  if (content.LocomotionAnimationSkin) Playable().SetLocomotion(*content.LocomotionAnimationSkin);
  // Here the id decides and not the skin, so that a missing skin is passed on too and can end the
  // clip that is playing.
  if (!StateConventions::IsNoChange(state.TorsoStandalone)) {
    Playable().SetStandaloneTorso(content.TorsoStandaloneAnimationSkin, state.TorsoStandaloneStartTime,
                                  state.TorsoStandaloneSpeed);
  }
  if (!StateConventions::IsNoChange(state.LegsStandalone)) {
    Playable().SetStandaloneLegs(content.LegsStandaloneAnimationSkin, state.LegsStandaloneStartTime,
                                 state.LegsStandaloneSpeed);
  }
}

void TuvletView::SetAvatar(const TuvletAvatarState& state) {
  // Must come first, because SetColors takes the colours from the merged state.
  current_avatar_state_.Layer(state);
  if (!StateConventions::IsNoChange(state.BodyType)) SetBodyShape(state.BodyType);
  SetMeshes(ContentService::LoadAvatarStateContent(state));
  SetColors(state);
}

void TuvletView::SetBodyShape(Vec4 body_type) {
  height_factor_ = kShortest + body_type.w * kHeightRange;
  UpdateScale();
  Playable().SetArmsOpen(body_type.x);

  const BodyShapeWeights weights = WeighBodyShapes(body_type);
  for (const TuvletPart part : kSkinnedParts) {
    const std::shared_ptr<Mesh>& mesh = Part(part).GetMesh();
    // A part without a mesh gets no weights, and one with fewer blend shapes than there are
    // weights gets only as many as it has.
    const size_t count = mesh ? std::min(weights.size(), mesh->BlendShapeCount()) : 0;
    // Weights are fractions and the renderer takes percent: 0.25 becomes 25.
    for (size_t shape = 0; shape < count; ++shape) Part(part).SetBlendShapeWeight(shape, weights[shape] * 100);
  }
}

void TuvletView::SetMeshes(const AvatarContent& content) {
  for (const TuvletPartInfo& part : kTuvletParts) {
    const TuvletPartSkin* skin = content[part.Part];
    // A part whose skin or mesh isn't there keeps the mesh it shows.
    if (!skin || !skin->Mesh) continue;
    MeshRenderer& renderer = Part(part.Part);
    renderer.SetMesh(skin->Mesh);
    // Glasses may come with one sub-mesh or two, so their material list is chosen anew with each
    // mesh; the second entry is the transparent material.
    if (part.Part == TuvletPart::Glasses) renderer.SetMaterials(PartMaterials(skin->Mesh->SubMeshCount() == 2, false));
  }
}

void TuvletView::SetColors(const TuvletAvatarState& changes) {
  const bool skin_changed = !StateConventions::IsNoChange(changes.SkinColor);
  // One block serves all parts in turn, so the nose and the mouth take the ears' colour, and the hat the beard's.
  PropertyBlock block;
  block.SetColor(kSkinColor, current_avatar_state_.SkinColor);
  for (const TuvletPartInfo& part : kTuvletParts) {
    if (HasOwnColor(part.Part)) block.SetColor(kOwnColor, current_avatar_state_.*part.Color);
    // Every part's block carries the skin colour, so a new one repaints them all. Otherwise a
    // change of ShirtColor alone repaints just the shirt, with the remembered skin colour still in
    // its block.
    if (skin_changed || !StateConventions::IsNoChange(changes.*part.Color)) Part(part.Part).SetPropertyBlock(block);
  }
}

MaterialList TuvletView::PartMaterials(bool with_transparency, bool blocked) const {
  MaterialList materials{blocked ? shared_material_blocked_ : shared_material_};
  // One material per sub-mesh, the opaque one first. A blocked avatar uses the same material for
  // both.
  if (with_transparency) materials.push_back(blocked ? shared_material_blocked_ : shared_material_transparent_);
  return materials;
}

void TuvletView::SetOverlay(const TuvletOverlayState& state) {
  // UpdateColor and UpdateOverlay read the merged state, so the change has to be in it before they
  // run.
  current_overlay_state_.Layer(state);
  const TuvletOverlayContent content = ContentService::LoadOverlayStateContent(state);
  SetTexts(state, content);
  if (!StateConventions::IsNoChange(state.Color) || !StateConventions::IsNoChange(state.SubtextColor)) UpdateColor();
  if (!StateConventions::IsNoChange(state.CircleMode)) circle_->SetEnabled(state.CircleMode == CircleMode::ShowCircle);
  SetPictures(state, content);
  if (!StateConventions::IsNoChange(state.GhostMode)) SetGhost(state.GhostMode == BlockedMode::Blocked);
  // Runs even if no text changed, and after SetTexts, because a new font or text changes the
  // bounds that it measures.
  UpdateOverlay();
}

void TuvletView::SetTexts(const TuvletOverlayState& changes, const TuvletOverlayContent& content) {
  // Both lines share one font, and without a loaded skin they keep the one they have.
  if (const FontSkin* font = content.OverheadTextFontSkin) {
    overhead_text_->SetFont(font->BaseFont);
    overhead_sub_text_->SetFont(font->BaseFont);
  }
  if (changes.OverheadText) overhead_text_->SetText(*changes.OverheadText);
  if (changes.OverheadSubText) overhead_sub_text_->SetText(*changes.OverheadSubText);
}

void TuvletView::SetPictures(const TuvletOverlayState& changes, const TuvletOverlayContent& content) {
  const bool has_bubble = changes.BubbleSkin != kNoneId;
  if (!StateConventions::IsNoChange(changes.BubbleSkin)) ShowPicture(*bubble_, has_bubble, content.ThoughtBubble);
  if (!StateConventions::IsNoChange(changes.BubbleIconSkin))
    ShowPicture(*bubble_icon_, has_bubble && changes.BubbleIconSkin != kNoneId, content.ThoughtBubbleIcon);
  if (!StateConventions::IsNoChange(changes.StatusIconSkin))
    ShowPicture(*status_icon_, changes.StatusIconSkin != kNoneId, content.StatusIcon);
}

void TuvletView::SetGhost(bool blocked) {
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
  // The optional always holds a string here: the view starts from the None preset, which sets it,
  // and Layer never takes an unset one.
  const bool has_sub_text = current_overlay_state_.OverheadSubText != "";
  const Vec3 name = overhead_text_->TextBounds().Extents;
  const Vec3 sub_text = has_sub_text ? overhead_sub_text_->TextBounds().Extents : kZero;
  const bool has_icon = current_overlay_state_.StatusIconSkin != kNoneId;
  const float icon_size = has_icon ? status_icon_size_ : 0;

  const float text_x = has_icon ? (icon_size + status_icon_padding_) / 2 : 0;
  // Extents are half sizes. With an icon of 0.23, padding of 0.025 and a widest line of 0.5,
  // text_x is 0.1275 and half_width 0.6275. The icon's centre lands at 0.115 - 0.6275 = -0.5125,
  // so the tag reaches from -0.6275 to 0.6275, with the padding between icon and text.
  const float half_width = std::max(name.x, sub_text.x) + text_x;
  const float half_height = std::max(icon_size / 2, name.y + sub_text.y);
  // A name without a second line stays at the middle height, level with the icon.
  Place(*overhead_text_, kTextPlacement, 1, {text_x, has_sub_text ? half_height - name.y : 0});
  Place(*overhead_sub_text_, kTextPlacement, 1, {text_x, sub_text.y - half_height});
  Place(*status_icon_, kPicturePlacement, icon_size, {icon_size / 2 - half_width, 0});
  Place(*bubble_, kPicturePlacement, 1, {0, bubble_offset_});
  Place(*bubble_icon_, kPicturePlacement, bubble_icon_scale_, {0, bubble_offset_});
}

}  // namespace tandemere::client
