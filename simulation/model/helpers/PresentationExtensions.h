#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/PresentationState.h"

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
