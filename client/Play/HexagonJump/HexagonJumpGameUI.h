#pragma once

#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Play/Match/MatchDisplay.h"
#include "client/Prelude.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::sim {
struct EventOnHexagonGamePlayerLost;
struct EventOnHexagonGamePlayerWon;
}  // namespace tandemere::sim

namespace tandemere::client {

class CamRig;
class InjectingEntityViewUpdater;

/// The heads-up display of hexagon jump: its panels, the banners in front of the camera, the crown and the music.
class HexagonJumpGameUI final : public MatchDisplay {
 public:
  static constexpr char TUTORIAL_SHOWN[] = "HexagonJumpTutorialShown";

  static void Describe(Fields<HexagonJumpGameUI>& fields);
  /// The music speeds up once no more than this many of a round's players remain.
  static int FinaleThreshold(int total_players);

  HexagonJumpGameUI() : MatchDisplay(TUTORIAL_SHOWN, "hexagon.reset-tutorial") {}

 private:
  void OnCreate() override;
  void CatchUp(const sim::Frame& verified) override;

  void OnMatchDestroyed();
  void OnMatchEnded();
  void OnPlayerLost(const sim::EventOnHexagonGamePlayerLost& event);
  void OnPlayerWon(const sim::EventOnHexagonGamePlayerWon& event);

  void StartWarmup();
  void StopWarmup();
  void EndWarmup();
  /// What follows the warm-up panel for the last seconds of the warm-up.
  void ShowCountdown();
  Task<> CountDown();
  /// Nothing while the warm-up's time left is unknown.
  void ShowWarmupSeconds(std::optional<float> left);
  void StartPlayerCount();
  void StopPlayerCount();
  Task<> CountPlayers();

  SceneObject& ShowCameraEffect(const TemplateRef& effect) const;
  void Crown(lockstep::EntityRef winner);
  void StopCrown();

  void UpdateMusic(const sim::Frame& verified);
  void FadeMusicIn(const sim::Frame& verified);
  void FadeMusicOut();

  Handle<SceneObject> waiting_for_players_;
  Handle<SceneObject> match_will_start_in_;
  Handle<UiText> match_will_start_in_text_;
  Handle<SceneObject> eliminated_players_;
  Handle<UiText> eliminated_players_alive_;
  Handle<UiText> eliminated_players_total_;
  // These remove themselves.
  TemplateRef match_countdown_vfx_;
  TemplateRef match_end_vfx_;
  TemplateRef player_eliminated_vfx_;
  TemplateRef player_won_vfx_;
  VFXEventRef crown_vfx_event_;
  /// From the winner's feet.
  Vec3 crown_vfx_offset_{0};
  Handle<AudioSource> ost_;
  float pitch_shift_ = 1;
  float ost_volume_ = 0.1f;

  VFXManager* vfx_manager_ = nullptr;
  InjectingEntityViewUpdater* entity_view_updater_ = nullptr;
  CamRig* cam_rig_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;

  TaskId warmup_routine_{};
  TaskId player_count_routine_{};
  Handle<SceneObject> countdown_vfx_;
  OwnedEffect last_crown_;
  Subscription winner_left_;
  bool is_playing_ost_ = false;
};

/// Tops an effect that is put in front of the camera and left to itself: destroys it after "seconds".
class CameraEffect final : public Component {
 public:
  static void Describe(Fields<CameraEffect>& fields) { fields.Required("seconds", &CameraEffect::seconds_); }

 private:
  void OnCreate() override { Run(Expire()); }

  Task<> Expire() {
    co_await Delay(seconds_);
    Object().Destroy();
  }

  float seconds_ = 0;
};

}  // namespace tandemere::client
