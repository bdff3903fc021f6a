#pragma once

#include "client/Avatars/presentation-layer/PropPresentation.h"
#include "client/Avatars/presentation-layer/TuvletPresentation.h"

namespace tandemere::client {

/// The way into the presentation library, which draws avatars and props from plain states and knows nothing of the
/// simulation or the host. Things go by ids that the caller chooses; see `TuvletPresentation` for each operation.
/// Destroying it destroys its avatars.
class Presentation {
 public:
  using ResyncMode = client::ResyncMode;

  Presentation(TemplateRef tuvlet_template, SceneObject& root) : tuvlets_(std::move(tuvlet_template), root) {}

  void SetTime(double time) { tuvlets_.SetTime(time); }
  void Resync(std::span<const TuvletState> states, ResyncMode mode) { tuvlets_.Resync(states, mode); }

  bool TuvletSpawn(int32_t id, const TuvletState& state) { return tuvlets_.Spawn(id, state); }
  bool TuvletDespawn(int32_t id) { return tuvlets_.Despawn(id); }
  void TuvletClearAll() { tuvlets_.Clear(); }
  bool TuvletSetFrame(int32_t id, const TuvletFrameState& state) { return tuvlets_.SetFrame(id, state); }
  bool TuvletSetAnimation(int32_t id, const TuvletAnimationState& state) { return tuvlets_.SetAnimation(id, state); }
  bool TuvletSetAvatar(int32_t id, const TuvletAvatarState& state) { return tuvlets_.SetAvatar(id, state); }
  bool TuvletSetEmote(int32_t id, const TuvletEmoteState& state) { return tuvlets_.SetEmote(id, state); }
  bool SetOverlay(int32_t id, const TuvletOverlayState& state) { return tuvlets_.SetOverlay(id, state); }

  void Touch(Vec3 direction, Vec3 origin, float finger_radius, LayerMask layer_mask) {
    tuvlets_.Touch(direction, origin, finger_radius, layer_mask);
  }
  Signal<int32_t>& OnTuvletTap() { return tuvlets_.OnTuvletTap; }

  bool PropDespawn(int32_t id) { return props_.Despawn(id); }
  bool PropSetFrame(int32_t id, const PropFrameState& state) { return props_.SetFrame(id, state); }
  bool PropSetAttachment(int32_t id, const PropAttachmentState& state) { return props_.SetAttachment(id, state); }
  bool PropSetAnimation(int32_t id, const PropAnimationState& state) { return props_.SetAnimation(id, state); }

 private:
  TuvletPresentation tuvlets_;
  PropPresentation props_;
};

}  // namespace tandemere::client
