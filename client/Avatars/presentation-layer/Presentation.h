#pragma once

#include <map>
#include <span>

#include "client/Avatars/presentation-layer/TuvletState.h"
#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::client {

class PropSkin;
class TuvletView;

/// Whether a resync spawns the avatars that only its list has, and despawns those that it lacks. Every mode updates the
/// others; `Full` and `AddRemove` are alike.
enum class ResyncMode : int32_t { Full, OnlyAdd, OnlyRemove, AddRemove, OnlyUpdate };
TD_ENUM_NAMES(ResyncMode, Full, OnlyAdd, OnlyRemove, AddRemove, OnlyUpdate)

/// Keeps one view for each avatar id, and dresses them all again when new content has arrived. Its views go with it.
/// What is asked of an id that it doesn't show answers false and changes nothing.
class TuvletPresentation {
 public:
  /// Views are copies of `view_template`, below `root`.
  TuvletPresentation(TemplateRef view_template, SceneObject& root);
  ~TuvletPresentation() { Clear(); }

  /// False, too, for an id that is shown already.
  bool Spawn(int32_t instance_id, const TuvletState& state);
  bool Despawn(int32_t instance_id);
  void Clear();
  void Resync(std::span<const TuvletState> states, ResyncMode mode);

  void SetTime(double time);
  bool SetFrame(int32_t instance_id, const TuvletFrameState& state);
  bool SetAnimation(int32_t instance_id, const TuvletAnimationState& state);
  bool SetAvatar(int32_t instance_id, const TuvletAvatarState& state);
  bool SetEmote(int32_t instance_id, const TuvletEmoteState& state);
  bool SetOverlay(int32_t instance_id, const TuvletOverlayState& state);

  void RefreshAvatars();
  void RefreshAnimations();

  /// Raises `OnTuvletTap` if the first thing that a finger meets along the ray is an avatar.
  void Touch(Vec3 touch_direction, Vec3 touch_origin, float finger_radius, LayerMask layer_mask);

  /// With the tapped avatar's id.
  Signal<int32_t> OnTuvletTap;

 private:
  template <class State>
  bool Apply(int32_t instance_id, void (TuvletView::*set)(const State&), const State& state);
  void DespawnAllBut(std::span<const TuvletState> states);

  TemplateRef view_template_;
  Handle<SceneObject> root_;
  std::map<int32_t, Handle<TuvletView>> instances_;
  Subscriptions refreshes_;
};

struct PropFrameState {
  Vec3 Position{0};
  Quat Rotation = kIdentity;
  Vec3 Scale{1};
};

struct PropAnimationState {
  int32_t Animation = 0;
  float StartingTime = 0;
  float PlaybackSpeed = 1;
};

struct PropAttachmentState {
  int32_t TuvletInstanceId = 0;
  int32_t AttachmentPointId = 0;
  bool IsAttached = false;
};

/// On the top object of a prop's template. A prop stays as it was authored, whatever its states say.
class PropView final : public Component {
 public:
  void SetFrame(const PropFrameState&) {}
  void SetAnimation(const PropAnimationState&) {}
  void SetAttachment(const PropAttachmentState&) {}
};

/// Keeps one view for each prop id. The views belong to their scene, and outlive it.
class PropPresentation {
 public:
  /// False for an id that is known already. The states are not applied.
  bool Spawn(int32_t id, const PropSkin& skin, const PropFrameState&, const PropAnimationState&,
             const PropAttachmentState&);
  bool Despawn(int32_t id);

  // These answer whether the id is known.
  bool SetFrame(int32_t id, const PropFrameState&) const { return instances_.contains(id); }
  bool SetAnimation(int32_t id, const PropAnimationState&) const { return instances_.contains(id); }
  bool SetAttachment(int32_t id, const PropAttachmentState&) const { return instances_.contains(id); }

 private:
  std::map<int32_t, Handle<PropView>> instances_;
};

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
