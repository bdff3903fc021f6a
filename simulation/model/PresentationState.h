#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// What one viewer's client shows for one participant.
struct PresentationState {
  static constexpr int SIZE = 536;
  static constexpr int32_t kHashSeed = 383;

  ColorRGBA Color;
  ColorRGBA SubtextColor;
  int32_t BubbleIconSkin = 0;
  int32_t BubbleSkin = 0;
  int32_t StatusIconSkin = 0;
  /// Whether the circle is shown.
  Bool32 CircleMode;
  Bool32 Ghost;
  /// 1 while the participant speaks and the viewer hears them, else 0.
  FP SpeechEffect;
  String32 OverheadSubText;
  sim::AvatarState AvatarState;
  String128 OverheadText;
  TD_RECORD(PresentationState, Color, SubtextColor, BubbleIconSkin, BubbleSkin, StatusIconSkin, CircleMode, Ghost,
            SpeechEffect, OverheadSubText, AvatarState, OverheadText)

  static PresentationState None() {
    constexpr ColorRGBA kWhite{255, 255, 255, 255};
    return {.Color = kWhite,
            .SubtextColor = kWhite,
            .BubbleIconSkin = 1,
            .BubbleSkin = 1,
            .StatusIconSkin = 1,
            .AvatarState = sim::AvatarState::None()};
  }

  bool operator==(const PresentationState&) const = default;
};

/// Where a controlled entity is and how it moves.
struct PresentationFrameState {
  static constexpr int32_t kHashSeed = 379;

  /// The stick on the ground plane, scaled by the character's movement speed.
  FPVector3 Joystick;
  FPVector3 Velocity;
  Transform3D Transform;
  TD_RECORD(PresentationFrameState, Joystick, Velocity, Transform)

  static constexpr PresentationFrameState None() { return {}; }

  bool operator==(const PresentationFrameState&) const = default;
};

/// Everything that the client needs to show one controlled entity.
struct PresentationCompoundState {
  /// Its `PresentationID`.
  int32_t ID = 0;
  EntityRef Entity;
  PresentationFrameState Frame;
  PresentationState Presentation;
  TD_RECORD(PresentationCompoundState, ID, Entity, Frame, Presentation)

  static PresentationCompoundState None() { return {.ID = -1, .Presentation = PresentationState::None()}; }
};

static_assert(sizeof(PresentationState) == PresentationState::SIZE);
static_assert(sizeof(PresentationFrameState) == 104 && sizeof(PresentationCompoundState) == 656);

/// A controlled entity's motion in this tick, for its view.
struct PresentationFrame {
  PresentationFrameState Value;
  TD_RECORD(PresentationFrame, Value)
};

/// The key of a controlled entity's view: the entity's index. Its prototype also adds `PresentationFrame`.
struct PresentationID {
  static constexpr int32_t kHashSeed = 967;

  int32_t Value = 0;
  TD_RECORD(PresentationID, Value)
  TD_AUTHORED()

  constexpr PresentationID() = default;
  constexpr PresentationID(int32_t value) : Value(value) {}
  constexpr operator int32_t() const { return Value; }

  static constexpr PresentationID None() { return INT32_MIN; }
};

/// There is a new controlled entity to show; `InstanceID` is its `PresentationID`.
struct EventPresentationStateCreated final : Event<EventPresentationStateCreated, 53> {
  int32_t InstanceID = 0;
  PresentationFrameState FrameState;
  sim::PresentationState PresentationState;
  TD_RECORD(EventPresentationStateCreated, InstanceID, FrameState, PresentationState)
};

/// A controlled entity is no longer to be shown.
struct EventPresentationStateDestroyed final : Event<EventPresentationStateDestroyed, 54> {
  int32_t InstanceID = 0;
  TD_RECORD(EventPresentationStateDestroyed, InstanceID)
};

/// A controlled entity looks different to this device.
struct EventPresentationStateUpdated final : Event<EventPresentationStateUpdated, 55, Delivery::Any> {
  int32_t InstanceID = 0;
  PresentationState Value;
  TD_RECORD(EventPresentationStateUpdated, InstanceID, Value)
};

}  // namespace tandemere::sim

namespace tandemere::sim::PresentationExtensions {

/// The id by which the simulation and the client's skins both know the skin of that name.
constexpr int32_t SkinID(std::u16string_view name) {
  uint32_t sums[] = {5381, 5381};
  for (size_t index = 0; index < name.size(); ++index) sums[index % 2] = sums[index % 2] * 33 ^ name[index];
  return static_cast<int32_t>(sums[0] + sums[1] * 1566083941);
}

inline constexpr int32_t StatusSkinMicrophoneOff = SkinID(u"microphone_off");
/// Shown over someone whom the viewer has muted.
inline constexpr int32_t StatusSkinSpeakersOff = SkinID(u"speakers_off");

inline constexpr size_t kMaxPresentationStates = 64;

/// What the controller `viewer` is shown of `controller`. Both are controller entities.
PresentationState GetPresentationState(const lockstep::Frame& frame, EntityRef controller, EntityRef viewer);

/// The states of the first 64 controlled entities as this device sees them; empty until it has a controller of its own.
/// They lie in a table of the simulation's, which its next pull overwrites.
std::span<const PresentationCompoundState> TryGetAllPresentationStates(const lockstep::Frame& frame);

std::optional<EntityRef> TryGetEntityByPresentationID(const lockstep::Frame& frame, PresentationID id);

/// Tells this device's client how `controller` now looks to it. Does nothing when `controller` has no controlled entity
/// or the device has no controller.
void RaisePresentationStateUpdated(Frame& frame, EntityRef controller);

}  // namespace tandemere::sim::PresentationExtensions
