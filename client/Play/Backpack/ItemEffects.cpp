/*
 * Turns simulation events about used items into effects and sounds at a player's or a ball's view,
 * and picks the icons for the bubbles. Handlers subscribed in OnSubscribeToSimEvents choose the
 * authored events and hand them to HandleItemUsageVFX of the base. An event tells nothing of what
 * happened before this device was there, so the coin and the die can also read the verified frame
 * through FindItemOf. The die alone keeps a record per player, in rolls_, because its roll spans
 * two events and a delayed result. Tweens run on an effect's object only after TakeForTween has
 * confirmed that it still belongs to that player.
 */
#include "client/Play/Backpack/ItemEffects.h"

#include "client/Avatars/Syncers/Syncers.h"
#include "client/Play/Backpack/BackpackSystem.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {
namespace {

// Returns one of its own arguments by reference, so these must outlive the call; both callers pass
// members. A value that is none of the three hands throws, so a damaged state cannot pass for a
// real hand.
template <class T>
const T& ForHand(sim::RPSState state, const T& rock, const T& paper, const T& scissors) {
  if (state == sim::RPSState::Rock) return rock;
  if (state == sim::RPSState::Paper) return paper;
  if (state == sim::RPSState::Scissors) return scissors;
  throw OutOfRangeError(Format("The argument rpsState is out of range: {0}", state));
}

/// The player's item of that kind in the verified frame, or null. Of several, the last.
template <class Item>
const Item* FindItemOf(lockstep::EntityRef player) {
  // Without a running game there is no frame to read, and callers get null just as they do for a
  // player without such an item.
  const auto verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return nullptr;
  const Item* found = nullptr;
  for (const auto [entity, item, owner] : verified->Frame.Filter<Item, sim::Owner>()) {
    if (owner.Value == player) found = &item;
  }
  return found;
}

/// The object of an effect that is still its player's, free of the tweens of earlier plays; otherwise null.
SceneObject* TakeForTween(const OwnedEffect& effect) {
  // Instance() is null once the effect is no longer this player's. Testing it before KillAll keeps
  // an old roll from stopping tweens on an object that now plays for somebody else.
  VFXInstance* instance = effect.Instance();
  if (!instance) return nullptr;
  tween::KillAll(instance->Object());
  return &instance->Object();
}

}  // namespace

// Rock-paper-scissors.

void RPSVFXSystem::Describe(Fields<RPSVFXSystem>& fields) {
  fields.Inherit<BackpackVFXSystemBase>();
  fields.Authored("rockVFXEvent", &RPSVFXSystem::rock_vfx_event_);
  fields.Authored("paperVFXEvent", &RPSVFXSystem::paper_vfx_event_);
  fields.Authored("scissorsVFXEvent", &RPSVFXSystem::scissors_vfx_event_);
  fields.Authored("rockSFXEvent", &RPSVFXSystem::rock_sfx_event_);
  fields.Authored("paperSFXEvent", &RPSVFXSystem::paper_sfx_event_);
  fields.Authored("scissorsSFXEvent", &RPSVFXSystem::scissors_sfx_event_);
  fields.Required("rpsIcon", &RPSVFXSystem::rps_icon_);
  fields.Authored("iconOffset", &RPSVFXSystem::icon_offset_);
  fields.Authored("iconSize", &RPSVFXSystem::icon_size_);
}

void RPSVFXSystem::OnSubscribeToSimEvents() {
  // The handler's parameter type tells which event is meant, as nothing else in the call names it.
  subscriptions_ += events_->Subscribe(this, &RPSVFXSystem::HandleEventRPSSelected);
}

void RPSVFXSystem::HandleEventRPSSelected(const sim::EventRPSSelected& event) {
  // Both lookups run before HandleItemUsageVFX is entered, so a value that is no hand throws
  // before anything plays.
  HandleItemUsageVFX(event.EntityRef, GetVFXEvent(event.RPSState), {GetSFXEvent(event.RPSState).Once()});
}

const VFXEventRef& RPSVFXSystem::GetVFXEvent(sim::RPSState state) const {
  return ForHand(state, rock_vfx_event_, paper_vfx_event_, scissors_vfx_event_);
}

const SFXAudioEvent& RPSVFXSystem::GetSFXEvent(sim::RPSState state) const {
  return ForHand(state, rock_sfx_event_, paper_sfx_event_, scissors_sfx_event_);
}

// The coin.

void CoinVFXSystem::Describe(Fields<CoinVFXSystem>& fields) {
  fields.Inherit<BackpackVFXSystemBase>();
  fields.Authored("headsVFXEvent", &CoinVFXSystem::heads_vfx_event_);
  fields.Authored("tailsVFXEvent", &CoinVFXSystem::tails_vfx_event_);
  fields.Authored("coinFlipSFXEvent", &CoinVFXSystem::coin_flip_sfx_event_);
  fields.Authored("headsSFXEvent", &CoinVFXSystem::heads_sfx_event_);
  fields.Authored("tailsSFXEvent", &CoinVFXSystem::tails_sfx_event_);
  fields.Required("headsIcon", &CoinVFXSystem::heads_icon_);
  fields.Required("tailsIcon", &CoinVFXSystem::tails_icon_);
  fields.Authored("iconOffset", &CoinVFXSystem::icon_offset_);
  fields.Authored("iconSize", &CoinVFXSystem::icon_size_);
}

void CoinVFXSystem::OnSubscribeToSimEvents() {
  subscriptions_ += events_->Subscribe(this, &CoinVFXSystem::HandleEventCoinFlipped);
}

void CoinVFXSystem::OnShowBubbleInternal(EntityRef owner) {
  // The owner's own coin wins over the remembered side. If the last flip seen was another player's
  // tails and this coin lies on heads, the bubble shows heads, and heads is what is remembered
  // from then on.
  if (const auto* coin = FindItemOf<sim::Coin>(owner)) last_coin_state_ = coin->Value;
  ShowBubble(owner, last_coin_state_ == sim::CoinState::Tails ? tails_icon_ : heads_icon_, icon_offset_, icon_size_);
}

void CoinVFXSystem::HandleEventCoinFlipped(const sim::EventCoinFlipped& event) {
  HandleItemUsageVFX(event.EntityRef, GetVFXEvent(event.CoinState),
                     {coin_flip_sfx_event_.Once(), GetSFXEvent(event.CoinState).Once()});
  last_coin_state_ = event.CoinState;
}

const VFXEventRef& CoinVFXSystem::GetVFXEvent(sim::CoinState state) const {
  return state == sim::CoinState::Heads ? heads_vfx_event_ : tails_vfx_event_;
}

const SFXAudioEvent& CoinVFXSystem::GetSFXEvent(sim::CoinState state) const {
  return state == sim::CoinState::Heads ? heads_sfx_event_ : tails_sfx_event_;
}

// The die.

void DiceVFXSystem::Describe(Fields<DiceVFXSystem>& fields) {
  fields.Inherit<BackpackVFXSystemBase>();
  fields.Authored("vfxRolling", &DiceVFXSystem::vfx_rolling_);
  fields.Authored("vfxResult", &DiceVFXSystem::vfx_result_);
  fields.Authored("sfxDiceRoll", &DiceVFXSystem::sfx_dice_roll_);
  fields.Authored("sfxDiceResult", &DiceVFXSystem::sfx_dice_result_);
  fields.Authored("diceRollInTweenDuration", &DiceVFXSystem::dice_roll_in_tween_duration_);
  fields.Authored("diceRollInTweenEase", &DiceVFXSystem::dice_roll_in_tween_ease_);
  fields.Authored("diceRollOutTweenDuration", &DiceVFXSystem::dice_roll_out_tween_duration_);
  fields.Authored("diceRollOutTweenEase", &DiceVFXSystem::dice_roll_out_tween_ease_);
  fields.Authored("direResultShowDelay", &DiceVFXSystem::dire_result_show_delay_);
  fields.Required("icons", &DiceVFXSystem::icons_);
  fields.Authored("iconOffset", &DiceVFXSystem::icon_offset_);
  fields.Authored("iconSize", &DiceVFXSystem::icon_size_);
}

void DiceVFXSystem::OnSubscribeToSimEvents() {
  subscriptions_ += events_->Subscribe(this, &DiceVFXSystem::HandleEventDiceRollStarted);
  subscriptions_ += events_->Subscribe(this, &DiceVFXSystem::HandleEventDiceRollComplete);
}

void DiceVFXSystem::OnShowBubbleInternal(EntityRef owner) {
  // Indexing makes an entry with face 0 for a player not seen before. A face seen here, say 5, is
  // used without a look at the frame; 0 leads to the frame, and if the die there is 0 too, the
  // icon of an unrolled die is shown.
  int face = rolls_[owner].Face;
  // It may have been rolled before this device came.
  if (const auto* die = face == 0 ? FindItemOf<sim::Dice>(owner) : nullptr) face = die->Value;
  // The array takes faces 0 to 6, and at() throws for anything beyond.
  ShowBubble(owner, icons_.at(face), icon_offset_, icon_size_);
}

void DiceVFXSystem::OnItemEquipped(const sim::Frame& frame, EntityRef item, EntityRef owner) {
  // Forgets the face of the die before this one, and does so ahead of the base call, so that
  // whatever the base does on equipping already finds 0.
  rolls_[owner].Face = 0;
  BackpackVFXSystem::OnItemEquipped(frame, item, owner);
}

void DiceVFXSystem::OnItemUnequiped(const sim::Frame&, EntityRef owner) {
  // Taking the entry out forgets the roll, and stopping its task keeps a result still in its delay
  // from appearing after the die is gone. For a player without an entry the node is empty and
  // nothing is stopped.
  if (const auto roll = rolls_.extract(owner)) Stop(roll.mapped().Reveal);
}

void DiceVFXSystem::HandleEventDiceRollStarted(const sim::EventDiceRollStarted& event) {
  // The reference stays valid if other players' entries are added, since an unordered_map does not
  // move its elements.
  Roll& roll = rolls_[event.EntityRef];
  roll.Rolling = HandleItemUsageVFX(event.EntityRef, vfx_rolling_, {sfx_dice_roll_}).Effect;
  if (SceneObject* die = TakeForTween(roll.Rolling)) {
    // Grows the die from nothing to the scale it has now; that scale is read as an argument,
    // before the tween can change it.
    tween::Scale(*die, die->LocalScale(), dice_roll_in_tween_duration_).From(kZero).WithEase(dice_roll_in_tween_ease_);
  }
}

void DiceVFXSystem::HandleEventDiceRollComplete(const sim::EventDiceRollComplete& event) {
  // Ends the roll in two stages: the tumbling die shrinks and falls silent now, and ShowResult
  // brings the face after a delay.
  Roll& roll = rolls_[event.EntityRef];
  roll.Face = event.Value;
  // A stop can come while the die is still growing. With the default 0.25 s, a stop after 0.1 s
  // leaves 0.15 s of growth, which TakeForTween ends so that two tweens don't write the same
  // scale.
  if (SceneObject* die = TakeForTween(roll.Rolling)) {
    tween::Scale(*die, kZero, dice_roll_out_tween_duration_).WithEase(dice_roll_out_tween_ease_);
  }
  StopSFX(event.EntityRef, sfx_dice_roll_.AudioEvent);
  // One reveal at most is pending per player: a second result within the delay replaces the first.
  Stop(roll.Reveal);
  roll.Reveal = Start(ShowResult(event.EntityRef, event.Value));
}

// Owner and face are taken by value because the coroutine outlives the event that started it.
Task<> DiceVFXSystem::ShowResult(EntityRef owner, int face) {
  // By default the delay equals the shrinking time, 0.25 s each, so the result appears as the
  // tumbling die vanishes.
  co_await Delay(dire_result_show_delay_);
  VFXInstance* instance = HandleItemUsageVFX(owner, vfx_result_, {sfx_dice_result_}).Effect.Instance();
  // The cast gives null both for a missing instance and for an effect of another kind, and then no
  // face is set.
  if (auto* result = dynamic_cast<DiceResultVFXInstance*>(instance)) result->SetResult(face);
}

// The beach ball.

void BeachBallVFXSystem::Describe(Fields<BeachBallVFXSystem>& fields) {
  fields.Inherit<BackpackVFXSystemBase>();
  fields.Authored("beachBallVFXEvent", &BeachBallVFXSystem::beach_ball_vfx_event_);
  fields.Authored("beachBallSFXEvent", &BeachBallVFXSystem::beach_ball_sfx_event_);
  fields.Required("kickTargetDataAsset", &BeachBallVFXSystem::kick_target_data_asset_);
  fields.Authored("maxRange", &BeachBallVFXSystem::max_range_);
  fields.Authored("wobbleStrength", &BeachBallVFXSystem::wobble_strength_);
}

void BeachBallVFXSystem::OnSubscribeToSimEvents() {
  subscriptions_ += events_->Subscribe(this, &BeachBallVFXSystem::HandleEventHitStop);
}

void BeachBallVFXSystem::HandleEventHitStop(const sim::EventHitStop& event) {
  const VFXUsageResult usage = HandleItemUsageVFX(event.Entity, beach_ball_vfx_event_, {beach_ball_sfx_event_.Once()});
  // Without a parent there is no view to shake.
  if (!usage.Parent) return;
  // The child is moved rather than the view itself. It has to rest at local position zero and
  // scale one, since the shakes end by setting exactly these.
  SceneObject& body = usage.Parent->Child(0);
  // The shake in place lasts as long as the hit stop that the kick's settings give.
  const float frozen_seconds = runner::ToFloat(Require(kick_target_data_asset_, "kick").Settings().HitStopDuration);
  // A shake that begins during another starts from a displaced value, so each ends by putting the body right.
  tween::ShakePosition(body, {.Seconds = frozen_seconds, .Strength = Vec3(max_range_), .Vibrato = 1, .Randomness = 30})
      .WithEase(Ease::InOutSine)
      .WhenDone([&body] { body.SetLocalPosition(kZero); });
  // The wobble has a length of its own, so it can end before or after the shake in place.
  tween::ShakeScale(body, {.Seconds = 0.3f, .Strength = Vec3(wobble_strength_), .Vibrato = 10, .Randomness = 60})
      .WithEase(Ease::InOutSine)
      .WhenDone([&body] { body.SetLocalScale(kOne); });
}

}  // namespace tandemere::client
