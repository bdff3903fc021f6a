/*
 * Works out what this device's client shows for each participant, combining the participant's own
 * components with the viewer's mute list. `GetPresentationState` builds one look; the pull of all
 * states and the update event both go through it, with the local player's controller as viewer, so
 * they agree for the same frame.
 */
#include "simulation/model/PresentationState.h"

#include <algorithm>
#include <array>

#include "simulation/model/Frame.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"

namespace tandemere::sim::PresentationExtensions {
namespace {

using PlayerControllerExtensions::TryGetLocalPlayerController;

struct PullTable {
  std::array<PresentationCompoundState, kMaxPresentationStates> States;
};

// The list read is the viewer's, so muting is one-sided. Nobody is muted to themselves, even if
// their own controller is in the list.
bool IsMutedFor(const lockstep::Frame& frame, EntityRef controller, EntityRef viewer) {
  const auto muted = frame.Elements(frame.Get<VoiceChat>(viewer).MutedPlayers);
  return controller != viewer && std::ranges::find(muted, controller) != muted.end();
}

}  // namespace

// Starts from `None()`, so whatever isn't set below, such as `Ghost` and `OverheadSubText`, keeps
// its neutral value.
PresentationState GetPresentationState(const lockstep::Frame& frame, EntityRef controller, EntityRef viewer) {
  const Overlay& overlay = frame.Get<Overlay>(controller);
  PresentationState state = PresentationState::None();
  state.Color = overlay.Value.DisplayNameColor;
  state.SubtextColor = overlay.Value.CircleColor;
  state.BubbleIconSkin = overlay.Value.BubbleIconSkin;
  state.BubbleSkin = overlay.Value.BubbleSkin;
  state.CircleMode = overlay.Value.CircleEnabled;
  state.OverheadText = overlay.DisplayName;
  state.AvatarState = frame.Get<Avatar>(controller).Value;

  // Muting wins over the microphone: a muted participant gets the speakers icon even with the
  // microphone off, and no speech effect while talking. Otherwise the icon stays at the 1 from
  // `None()` unless the microphone is off.
  if (IsMutedFor(frame, controller, viewer)) {
    state.StatusIconSkin = StatusSkinSpeakersOff;
  } else {
    const VoiceChat& voice = frame.Get<VoiceChat>(controller);
    state.SpeechEffect = voice.IsSpeaking ? 1 : 0;
    if (!voice.Value.MicrophoneEnabled) state.StatusIconSkin = StatusSkinMicrophoneOff;
  }
  return state;
}

std::span<const PresentationCompoundState> TryGetAllPresentationStates(const lockstep::Frame& frame) {
  const auto viewer = TryGetLocalPlayerController(frame);
  if (!viewer) return {};
  auto& states = frame.Scratch<PullTable>().States;
  size_t count = 0;
  for (const auto [entity, controller, motion] : frame.Filter<PlayerControllerRef, PresentationFrame>()) {
    // Checked before the write: once 64 states are stored, `count` is 64 and another would land
    // past the end of the table.
    if (count == states.size()) break;
    states[count++] = {.ID = frame.Get<PresentationID>(entity),
                       .Entity = entity,
                       .Frame = motion.Value,
                       .Presentation = GetPresentationState(frame, controller.Value, viewer->Entity)};
  }
  return {states.data(), count};
}

// Scans the entities one by one and stops at the first match, so the cost grows with their number.
std::optional<EntityRef> TryGetEntityByPresentationID(const lockstep::Frame& frame, PresentationID id) {
  for (const auto [entity, each] : frame.Filter<PresentationID>()) {
    if (each.Value == id.Value) return entity;
  }
  return std::nullopt;
}

// The id comes from the controlled entity, but the look comes from its controller, so both are
// needed.
void RaisePresentationStateUpdated(Frame& frame, EntityRef controller) {
  const auto controlled = frame.Get<PlayerController>(controller).TryGetControlledEntity(frame);
  const auto viewer = TryGetLocalPlayerController(frame);
  if (!controlled || !viewer) return;
  frame.Events.PresentationStateUpdated(frame.Get<PresentationID>(*controlled).Value,
                                        GetPresentationState(frame, controller, viewer->Entity));
}

}  // namespace tandemere::sim::PresentationExtensions
