/*
 * Builds the preset states of an avatar and lays one state over another. The None and Fallback
 * presets write a single id into every clip and skin field. Each Layer copies from the foreground
 * what isn't marked as no change, so a run of partial states adds up to the one that is shown. The
 * whole-avatar presets build on each other: Neutral starts from None, and Fallback from Neutral.
 */
#include "client/Avatars/presentation-layer/TuvletState.h"

namespace tandemere::client {
namespace {

constexpr Color kDarkGray{0.1176471f, 0.1176471f, 0.1176471f, 1};
constexpr Color kMidGray{0.227451f, 0.227451f, 0.227451f, 1};
constexpr Color kPurple{0.7411765f, 0.4666667f, 0.8941177f, 1};

// The field's type picks the IsNoChange overload, so an id, a colour, a text and a body type each
// go by their own rule.
template <class T>
void TakeChange(T& current, const T& foreground) {
  if (!StateConventions::IsNoChange(foreground)) current = foreground;
}

TuvletAnimationState AnimationPreset(int32_t id, double start_time) {
  // Positional, so the values must follow the field order: id and start time of the gait, then id,
  // start time and speed of the torso and of the legs.
  return {id, start_time, id, start_time, 1, id, start_time, 1};
}

TuvletAvatarState AvatarPreset(int32_t id) {
  TuvletAvatarState state{.BodyType = Vec4(0), .SkinColor = kDarkGray};
  for (const TuvletPartInfo& part : kTuvletParts) {
    state.*part.Id = id;
    state.*part.Color = kPurple;
  }
  // Has to come after the loop, which has just painted these seven parts purple; the other eight
  // stay purple.
  state.HeadColor = state.NoseColor = state.MouthColor = state.HatColor = kMidGray;
  state.HairColor = state.EyebrowsColor = state.BeardColor = kMidGray;
  return state;
}

TuvletOverlayState OverlayPreset(int32_t id) {
  return {.OverheadText = "",
          .OverheadSubText = "",
          .Color = {0.5f, 0.5f, 0.5f, 1},
          .CircleMode = CircleMode::NoCircle,
          .StatusIconSkin = id,
          .BubbleSkin = id,
          .BubbleIconSkin = id,
          .GhostMode = BlockedMode::NotBlocked};
}

}  // namespace

TuvletAnimationState TuvletAnimationState::None(double start_time) { return AnimationPreset(kNoneId, start_time); }

TuvletAnimationState TuvletAnimationState::Fallback(double start_time) {
  return AnimationPreset(kFallbackId, start_time);
}

// A start time or speed counts only together with its id. A foreground with TorsoStandalone 7,
// start time 12 and no change elsewhere replaces the torso's three fields and leaves the gait and
// the legs running from their old start times.
void TuvletAnimationState::Layer(const TuvletAnimationState& foreground) {
  if (!StateConventions::IsNoChange(foreground.Locomotion)) {
    Locomotion = foreground.Locomotion;
    LocomotionStartTime = foreground.LocomotionStartTime;
  }
  if (!StateConventions::IsNoChange(foreground.TorsoStandalone)) {
    TorsoStandalone = foreground.TorsoStandalone;
    TorsoStandaloneStartTime = foreground.TorsoStandaloneStartTime;
    TorsoStandaloneSpeed = foreground.TorsoStandaloneSpeed;
  }
  if (!StateConventions::IsNoChange(foreground.LegsStandalone)) {
    LegsStandalone = foreground.LegsStandalone;
    LegsStandaloneStartTime = foreground.LegsStandaloneStartTime;
    LegsStandaloneSpeed = foreground.LegsStandaloneSpeed;
  }
}

TuvletAvatarState TuvletAvatarState::None() { return AvatarPreset(kNoneId); }

TuvletAvatarState TuvletAvatarState::Fallback() { return AvatarPreset(kFallbackId); }

void TuvletAvatarState::Layer(const TuvletAvatarState& foreground) {
  // Taken whole or not at all: one negative component, as in (0.5, 0.5, -1, 0.5), keeps the old
  // body type. A part's id and colour, in contrast, change independently.
  TakeChange(BodyType, foreground.BodyType);
  TakeChange(SkinColor, foreground.SkinColor);
  for (const TuvletPartInfo& part : kTuvletParts) {
    TakeChange(this->*part.Id, foreground.*part.Id);
    TakeChange(this->*part.Color, foreground.*part.Color);
  }
}

void TuvletEmoteState::Layer(const TuvletEmoteState& foreground) {
  if (!StateConventions::IsNoChange(foreground.EmoteId)) *this = foreground;
}

TuvletOverlayState TuvletOverlayState::None() { return OverlayPreset(kNoneId); }

TuvletOverlayState TuvletOverlayState::Fallback() { return OverlayPreset(kFallbackId); }

void TuvletOverlayState::Layer(const TuvletOverlayState& foreground) {
  TakeChange(OverheadText, foreground.OverheadText);
  TakeChange(OverheadSubText, foreground.OverheadSubText);
  TakeChange(Color, foreground.Color);
  TakeChange(SubtextColor, foreground.SubtextColor);
  TakeChange(CircleMode, foreground.CircleMode);
  TakeChange(StatusIconSkin, foreground.StatusIconSkin);
  TakeChange(BubbleSkin, foreground.BubbleSkin);
  TakeChange(BubbleIconSkin, foreground.BubbleIconSkin);
  TakeChange(GhostMode, foreground.GhostMode);
  // Zero has to pass as a change here, or speaking could never be switched off: 0 over 1 gives 0,
  // while -1 over 1 keeps 1.
  if (foreground.SpeechEffect >= 0) SpeechEffect = foreground.SpeechEffect;
}

// The frame state has no value for no change, so this one still carries the default frame: the
// origin, at scale 1.
TuvletState TuvletState::NoChange(int32_t instance_id) { return {.InstanceId = instance_id}; }

TuvletState TuvletState::None(int32_t instance_id, double start_time) {
  return {.InstanceId = instance_id,
          .AnimationState = TuvletAnimationState::None(start_time),
          .AvatarState = TuvletAvatarState::None(),
          .EmoteState = TuvletEmoteState::None(start_time),
          .OverlayState = TuvletOverlayState::None()};
}

TuvletState TuvletState::Fallback(int32_t instance_id, double start_time) {
  // Neutral already has the fallback avatar and emote, so replacing the other two makes all four
  // layers fallback.
  TuvletState state = Neutral(instance_id, start_time);
  state.AnimationState = TuvletAnimationState::Fallback(start_time);
  state.OverlayState = TuvletOverlayState::Fallback();
  return state;
}

TuvletState TuvletState::Neutral(int32_t instance_id, double start_time) {
  TuvletState state = None(instance_id, start_time);
  state.AvatarState = TuvletAvatarState::Fallback();
  state.EmoteState = TuvletEmoteState::Fallback(start_time);
  return state;
}

}  // namespace tandemere::client
