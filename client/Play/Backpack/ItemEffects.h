#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "client/Play/Backpack/BackpackVFXSystem.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {

class KickTargetDataAsset;

/// Shows each hand that is thrown.
class RPSVFXSystem final : public BackpackVFXSystem<sim::RPS> {
 public:
  static void Describe(Fields<RPSVFXSystem>& fields);

 private:
  void OnSubscribeToSimEvents() override;
  void OnShowBubbleInternal(EntityRef owner) override { ShowBubble(owner, rps_icon_, icon_offset_, icon_size_); }
  void HandleEventRPSSelected(const sim::EventRPSSelected& event);
  /// Both throw for a value that is no hand.
  const VFXEventRef& GetVFXEvent(sim::RPSState state) const;
  const SFXAudioEvent& GetSFXEvent(sim::RPSState state) const;

  VFXEventRef rock_vfx_event_;
  VFXEventRef paper_vfx_event_;
  VFXEventRef scissors_vfx_event_;
  SFXAudioEvent rock_sfx_event_;
  SFXAudioEvent paper_sfx_event_;
  SFXAudioEvent scissors_sfx_event_;
  SpriteRef rps_icon_;
  Vec2 icon_offset_{0};
  Vec2 icon_size_{64};
};

/// Shows each flip of a coin, and then its side in the bubble.
class CoinVFXSystem final : public BackpackVFXSystem<sim::Coin> {
 public:
  static void Describe(Fields<CoinVFXSystem>& fields);

 private:
  void OnSubscribeToSimEvents() override;
  void OnShowBubbleInternal(EntityRef owner) override;
  void HandleEventCoinFlipped(const sim::EventCoinFlipped& event);
  const VFXEventRef& GetVFXEvent(sim::CoinState state) const;
  const SFXAudioEvent& GetSFXEvent(sim::CoinState state) const;

  VFXEventRef heads_vfx_event_;
  VFXEventRef tails_vfx_event_;
  SFXAudioEvent coin_flip_sfx_event_;
  SFXAudioEvent heads_sfx_event_;
  SFXAudioEvent tails_sfx_event_;
  SpriteRef heads_icon_;
  SpriteRef tails_icon_;
  Vec2 icon_offset_{0};
  Vec2 icon_size_{64};

  /// Of anyone's coin. A bubble falls back on it when the frame has no coin of its player.
  sim::CoinState last_coin_state_ = sim::CoinState::Heads;
};

/// Shows a die tumbling while it rolls, then its face, and then that face in the bubble.
class DiceVFXSystem final : public BackpackVFXSystem<sim::Dice> {
 public:
  static void Describe(Fields<DiceVFXSystem>& fields);

 private:
  /// What this device has seen of one player's die.
  struct Roll {
    /// 0 before the first result.
    int Face = 0;
    OwnedEffect Rolling;
    TaskId Reveal;
  };

  void OnSubscribeToSimEvents() override;
  void OnShowBubbleInternal(EntityRef owner) override;
  void OnItemEquipped(const sim::Frame& frame, EntityRef item, EntityRef owner) override;
  void OnItemUnequiped(const sim::Frame& frame, EntityRef owner) override;
  void HandleEventDiceRollStarted(const sim::EventDiceRollStarted& event);
  void HandleEventDiceRollComplete(const sim::EventDiceRollComplete& event);
  Task<> ShowResult(EntityRef owner, int face);

  VFXEventRef vfx_rolling_;
  VFXEventRef vfx_result_;
  SFXAudioEvent sfx_dice_roll_;
  SFXAudioEvent sfx_dice_result_;
  // Durations and the delay are seconds.
  float dice_roll_in_tween_duration_ = 0.25f;
  Ease dice_roll_in_tween_ease_ = Ease::OutBack;
  float dice_roll_out_tween_duration_ = 0.25f;
  Ease dice_roll_out_tween_ease_ = Ease::InBack;
  float dire_result_show_delay_ = 0.25f;
  /// By face; the first is for a die that has not been rolled.
  std::array<SpriteRef, 7> icons_;
  Vec2 icon_offset_{0};
  Vec2 icon_size_{128};

  std::unordered_map<EntityRef, Roll> rolls_;
};

/// Shows each kick at the ball, and shakes the first child of the ball's view. A ball has no bubble.
class BeachBallVFXSystem final : public BackpackVFXSystem<sim::BeachBall> {
 public:
  static void Describe(Fields<BeachBallVFXSystem>& fields);

 private:
  void OnSubscribeToSimEvents() override;
  void OnShowBubbleInternal(EntityRef) override {}
  void HandleEventHitStop(const sim::EventHitStop& event);

  VFXEventRef beach_ball_vfx_event_;
  SFXAudioEvent beach_ball_sfx_event_;
  std::shared_ptr<KickTargetDataAsset> kick_target_data_asset_;
  /// How far the ball is shaken from its place.
  float max_range_ = 0.25f;
  /// How far its scale is shaken from 1. At 1 an axis can come to nothing.
  float wobble_strength_ = 1;
};

}  // namespace tandemere::client
