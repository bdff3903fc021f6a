#pragma once

#include "client/Avatars/presentation-layer/TuvletState.h"

namespace tandemere::sim {
struct AvatarState;
struct OverlayState;
struct PresentationFrameState;
struct PresentationState;
struct VoiceChatState;
}  // namespace tandemere::sim

namespace tandemere::client {

class AccountIDColorPicker;

/// Between the simulation's fixed-point records and the states that avatars are drawn from.
namespace ClientPresentationExtensions {

TuvletFrameState ToTuvletFrameState(const sim::PresentationFrameState& frame);
TuvletOverlayState GetTuvletOverlayState(const sim::PresentationState& state);

/// Takes the circle, and gives both colours the overlay's main one. The skins stay.
void CopyFromTuvletOverlayState(sim::OverlayState& state, const TuvletOverlayState& overlay);
void CopyFromTuvletOverlayState(sim::VoiceChatState& state, const TuvletOverlayState& overlay);
/// Shows the circle, and gives it and the name the account's colour.
void SetDefaultAccountIDSettings(sim::OverlayState& state, std::string_view account_id,
                                 const AccountIDColorPicker& picker);

}  // namespace ClientPresentationExtensions

namespace AvatarStateExtensions {

/// Ids are copied as they are, so the simulation's -1 shows the default skin.
TuvletAvatarState ToTuvletAvatarState(const sim::AvatarState& state);

}  // namespace AvatarStateExtensions
}  // namespace tandemere::client
