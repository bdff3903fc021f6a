#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Prelude.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::console {
class Console;
}  // namespace tandemere::console

namespace tandemere::runner {
class EventDispatcher;
class SimAssets;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventActionStateChanged;
struct EventFishCaught;
struct EventFishingCancelledByMovement;
struct EventFishingRodHookPositionSet;
struct EventFishingStateChanged;
}  // namespace tandemere::sim

namespace tandemere::client {

class ActionStateAsset;
class AudioManager;
class PlayerTuvletInstance;

/// The shape of a cubic curve between two points. Each control point lies a fraction of the way along the straight
/// line, raised by a height.
struct LineStateProperties {
  static void Describe(Fields<LineStateProperties>& fields);

  float P1 = 0;
  float P1Percentage = 0;
  float P2 = 0;
  float P2Percentage = 0;
  /// Keeps the line from hanging lower than its end.
  bool ClampMinHeight = false;

  /// This shape with its control points moved a share of the way to another's.
  LineStateProperties BlendedTowards(const LineStateProperties& other, float share) const;
  /// The point at `t` from 0 to 1, with the heights scaled by `curve_multiplier`.
  Vec3 PointAt(Vec3 start, Vec3 end, float curve_multiplier, float t) const;
  /// Fills `points` at even steps, from the start itself to one step short of the end.
  void Trace(Vec3 start, Vec3 end, float curve_multiplier, std::span<Vec3> points) const;
};

Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

enum class LineState : int32_t { Idle, Casting, Tensioned, IdleOnWater, Retrieving };
TD_ENUM_NAMES(LineState, Idle, Casting, Tensioned, IdleOnWater, Retrieving)

/// On the rod that an avatar holds: draws the line, flies the hook out and back, and plays the splashes. It follows the
/// signals of the avatar's timelines and the simulation's events about that avatar's player, and decides nothing.
class FishingRodController final : public Component {
 public:
  static void Describe(Fields<FishingRodController>& fields);

  LineState State() const { return line_state_; }
  SceneObject* GetFishAttachment() const { return fish_attachment_; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnLate() override { UpdateLinePositions(); }
  void OnDisable() override;
  void OnDestroy() override;

  void InitializeHook();
  /// The rod is built before its avatar has been handed to a player, and a mirror's never is.
  Task<> InitializePlayerReference();
  PlayerTuvletInstance* FindPlayer() const;
  void RegisterToEvents();

  void OnSignalReceivedHandler(const std::string& signal);
  void OnFishingRodHookPositionSet(const sim::EventFishingRodHookPositionSet& event);
  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  void OnFishCaught(const sim::EventFishCaught& event);
  void OnActionStateChanged(const sim::EventActionStateChanged& event);
  void OnFishingCancelledByMovement(const sim::EventFishingCancelledByMovement& event);

  void SetLineState(LineState new_line_state, float transition_time);
  void UpdateLineState();
  void OnIdle();
  void OnCasting();
  void OnHookHitWater();
  void OnStartFighting();
  void OnStartRetrieving();
  void OnEndRetrieving();

  OwnedEffect PlayAtSpot(const VFXEventRef& effect) const;
  void PlaySound(const AudioEventRef& sound, Vec3 position) const;
  void StopWaterEffects();
  void StopFishEffect();

  void UpdateLinePositions();
  /// Steps the transition, with the hook's flight, and answers the line's shape for this frame.
  LineStateProperties AdvanceTransition(Vec3 tip);

  LineState line_state_ = LineState::Idle;
  /// Its +z is the end that hangs down.
  Handle<SceneObject> hook_;
  Handle<SceneObject> fish_attachment_;
  /// From the handle to the tip.
  std::vector<Handle<SceneObject>> line_bones_;
  Handle<LineRenderer> line_renderer_;

  std::string cast_signal_;
  std::string fighting_signal_;
  std::string idle_on_water_signal_;
  std::string retrieve_signal_;

  VFXEventRef fighting_vfx_;
  VFXEventRef idle_on_water_vfx_;
  VFXEventRef retrieve_vfx_;
  VFXEventRef water_hit_vfx_;
  VFXEventRef exclamation_vfx_;

  AudioEventRef casting_audio_;
  AudioEventRef luring_audio_;
  AudioEventRef reeling_audio_;
  AudioEventRef debating_splash_audio_;
  AudioEventRef heavy_splash_audio_;
  AudioEventRef light_splash_audio_;

  std::shared_ptr<ActionStateAsset> retrieve_action_;

  size_t line_divisions_ = 9;
  float curve_multiplier_ = 1;
  float hook_float_height_ = 0.07f;
  float fade_to_idle_on_water_seconds_ = 3;
  float casting_seconds_ = 1;
  float tensioned_seconds_ = 0.1f;
  float retrieve_seconds_ = 1;
  float interrupted_seconds_ = 0.1f;
  /// Also the arc of the hook's flight.
  LineStateProperties casting_properties_;
  LineStateProperties idle_on_water_properties_;
  LineStateProperties tensioned_properties_;

  VFXManager* vfx_manager_ = nullptr;
  AudioManager* audio_manager_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  runner::SimAssets* sim_assets_ = nullptr;

  Handle<SceneObject> hook_initial_parent_;
  Vec3 hook_initial_position_{0};
  Quat hook_initial_rotation_ = kIdentity;
  Vec3 hook_initial_scale_{1};

  /// Absent between attempts, and during one that was cast before this rod existed; the line then stays in.
  std::optional<Vec3> fishing_spot_;
  Vec3 cast_hook_position_{0};
  LineStateProperties current_state_properties_;
  LineStateProperties previous_state_properties_;
  float transition_time_ = 0;
  float transition_time_left_ = 0;
  bool was_retrieving_ = false;

  VFXEventRef fish_vfx_;
  OwnedEffect fighting_effect_;
  OwnedEffect idle_on_water_effect_;
  OwnedEffect exclamation_effect_;
  OwnedEffect fish_effect_;

  Handle<PlayerTuvletInstance> player_tuvlet_instance_;
  Subscriptions subscriptions_;
};

/// The console's fishing cheats. They exist only in a build with TD_FISHING_CHEATS, which no preset sets.
class FishingCommands final : public Component {
 public:
  static void Describe(Fields<FishingCommands>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { commands_.Reset(); }

  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
