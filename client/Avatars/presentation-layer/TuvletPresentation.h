#pragma once

#include <map>
#include <span>

#include "client/Avatars/presentation-layer/TuvletState.h"
#include "platform/engine/scene/Template.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
