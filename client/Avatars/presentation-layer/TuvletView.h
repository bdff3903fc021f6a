#pragma once

#include "client/Avatars/presentation-layer/TuvletPlayable.h"
#include "client/Avatars/presentation-layer/TuvletState.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::engine {
class WorldText;
}  // namespace tandemere::engine

namespace tandemere::client {

struct AvatarContent;
struct TuvletOverlayContent;

/// One avatar on screen, on the top object of its template. It remembers the states that it shows; each setter but
/// `SetFrame` lays a new state over its own and changes only what that one asks for.
class TuvletView final : public Component {
 public:
  static void Describe(Fields<TuvletView>& fields);

  void SetState(const TuvletState& state);
  void SetFrame(const TuvletFrameState& state);
  void SetAnimation(const TuvletAnimationState& state);
  void SetAvatar(const TuvletAvatarState& state);
  void SetEmote(const TuvletEmoteState& state) { current_emote_state_.Layer(state); }
  void SetOverlay(const TuvletOverlayState& state);

  /// These two apply the whole of what is shown again, with the skins that are loaded now.
  void RefreshAvatar() { SetAvatar(TuvletAvatarState(current_avatar_state_)); }
  void RefreshAnimations() { SetAnimation(TuvletAnimationState(current_animation_state_)); }

  /// Poses the avatar for a presentation time.
  void SetTime(double time) { Playable().SetTime(time); }

  int32_t GetInstanceId() const { return instance_id_; }
  void SetInstanceId(int32_t instance_id) { instance_id_ = instance_id; }

 private:
  void OnEnable() override;
  void OnDisable() override { playable_.reset(); }

  void ReadParts(const Node& parts, const FieldContext& context);
  MeshRenderer& Part(TuvletPart part) const { return *parts_[IndexOf(part)]; }
  /// Throws while the view is disabled.
  TuvletPlayable& Playable() { return Require(playable_, "animation graph"); }

  void UpdateScale();
  void SetBodyShape(Vec4 body_type);
  void SetMeshes(const AvatarContent& content);
  void SetColors(const TuvletAvatarState& changes);
  MaterialList PartMaterials(bool with_transparency, bool blocked) const;

  // The overlay: its texts, pictures and ghost look.
  void SetTexts(const TuvletOverlayState& changes, const TuvletOverlayContent& content);
  void SetPictures(const TuvletOverlayState& changes, const TuvletOverlayContent& content);
  void SetGhost(bool blocked);
  void UpdateColor();
  void UpdateOverlay();

  Handle<SceneObject> root_transform_;
  /// Scaled against the height, so that heads are all one size.
  Handle<SceneObject> head_transform_;
  std::array<Handle<MeshRenderer>, kTuvletParts.size()> parts_;
  std::shared_ptr<Material> shared_material_;
  std::shared_ptr<Material> shared_material_transparent_;
  std::shared_ptr<Material> shared_material_blocked_;

  Handle<Animator> animator_;
  std::shared_ptr<AnimationClip> arms_open_clip_;
  BodyMask arms_mask_;

  Handle<WorldText> overhead_text_;
  Handle<WorldText> overhead_sub_text_;
  Handle<Renderer> circle_;
  Handle<Renderer> status_icon_;
  Handle<Renderer> bubble_;
  Handle<Renderer> bubble_icon_;
  float status_icon_size_ = 0.23f;
  float status_icon_padding_ = 0.025f;
  float bubble_offset_ = 0.6f;
  float bubble_icon_scale_ = 0.5f;

  int32_t instance_id_ = 0;
  TuvletAvatarState current_avatar_state_ = TuvletAvatarState::Fallback();
  TuvletAnimationState current_animation_state_ = TuvletAnimationState::None(0);
  TuvletOverlayState current_overlay_state_ = TuvletOverlayState::None();
  TuvletEmoteState current_emote_state_ = TuvletEmoteState::None(0);
  float height_factor_ = 1;
  float scale_ = 1;
  std::optional<TuvletPlayable> playable_;
};

/// What an emote skin shows. It has no behaviour.
class TuvletEmoteView final : public Component {};

}  // namespace tandemere::client
