/*
 * Converts simulation records into the states avatars are drawn from, and copies a few overlay
 * settings back. Towards drawing, fixed-point values become floats, packed colours become Color
 * and flags become modes. The way back changes only the fields it names in the record it is given,
 * so the caller's other settings survive. The functions keep no state and can be called in any
 * order.
 */
#include "client/Avatars/TD2/Presentation/ClientPresentationExtensions.h"

#include "client/Avatars/TD2/Client/AccountIDColorPicker.h"
#include "client/Session/FPExtensions.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/PresentationState.h"

namespace tandemere::client {
namespace {

Color Unpack(lockstep::ColorRGBA color) { return Color::FromBytes({color.R, color.G, color.B, color.A}); }

}  // namespace

namespace ClientPresentationExtensions {

TuvletFrameState ToTuvletFrameState(const sim::PresentationFrameState& frame) {
  return {.Position = runner::ToVec3(frame.Transform.Position),
          .Rotation = runner::ToQuat(frame.Transform.Rotation),
          .Velocity = runner::ToVec3(frame.Velocity),
          .Joystick = runner::ToVec3(frame.Joystick)};
}

// The circle is either shown or hidden here, never NoChange, so applying the result always settles
// it.
TuvletOverlayState GetTuvletOverlayState(const sim::PresentationState& state) {
  return {.OverheadText = state.OverheadText.ToString(),
          .OverheadSubText = state.OverheadSubText.ToString(),
          .Color = Unpack(state.Color),
          .SubtextColor = Unpack(state.SubtextColor),
          .CircleMode = state.CircleMode ? CircleMode::ShowCircle : CircleMode::NoCircle,
          .SpeechEffect = runner::ToFloat(state.SpeechEffect),
          .StatusIconSkin = state.StatusIconSkin,
          .BubbleSkin = state.BubbleSkin,
          .BubbleIconSkin = state.BubbleIconSkin,
          .GhostMode = state.Ghost ? BlockedMode::Blocked : BlockedMode::NotBlocked};
}

void CopyFromTuvletOverlayState(sim::OverlayState& state, const TuvletOverlayState& overlay) {
  // NoChange keeps the circle as it was: an enabled circle stays enabled, where NoCircle would
  // turn it off.
  if (overlay.CircleMode != CircleMode::NoChange) state.CircleEnabled = overlay.CircleMode == CircleMode::ShowCircle;
  // The circle and the name share one colour on this side, so the overlay's SubtextColor is not
  // carried back.
  state.CircleColor = state.DisplayNameColor = FPExtensions::ToColorRGBA(overlay.Color);
}

void CopyFromTuvletOverlayState(sim::VoiceChatState& state, const TuvletOverlayState& overlay) {
  // The strength of the effect is reduced to on or off: 0.2 and 1 both switch the microphone on,
  // and only 0 switches it off.
  state.MicrophoneEnabled = overlay.SpeechEffect != 0;
}

void SetDefaultAccountIDSettings(sim::OverlayState& state, std::string_view account_id,
                                 const AccountIDColorPicker& picker) {
  // The colour depends on the account id through the picker, and overwrites any colours set
  // before.
  state.CircleColor = state.DisplayNameColor = FPExtensions::ToColorRGBA(picker.GetColor(account_id));
  state.CircleEnabled = true;
}

}  // namespace ClientPresentationExtensions

TuvletAvatarState AvatarStateExtensions::ToTuvletAvatarState(const sim::AvatarState& state) {
  // Designated initialisers must follow the order in which TuvletAvatarState declares its members.
  // Each of the fifteen parts needs both an id and a colour here; a member left out would quietly
  // take its default, so a new part has to be added in both groups.
  return {.BodyType = FPExtensions::ToFloat4(state.BodyType),
          .SkinColor = Unpack(state.SkinColor),
          .HeadId = state.HeadID,
          .HairId = state.HairID,
          .EyebrowsId = state.EyebrowsID,
          .EyesId = state.EyesID,
          .EarsId = state.EarsID,
          .NoseId = state.NoseID,
          .MouthId = state.MouthID,
          .BeardId = state.BeardID,
          .HatId = state.HatID,
          .GlassesId = state.GlassesID,
          .EarringsId = state.EarringsID,
          .GlovesId = state.GlovesID,
          .ShirtId = state.ShirtID,
          .PantsId = state.PantsID,
          .ShoesId = state.ShoesID,
          .HeadColor = Unpack(state.HeadColor),
          .HairColor = Unpack(state.HairColor),
          .EyebrowsColor = Unpack(state.EyebrowsColor),
          .EyesColor = Unpack(state.EyesColor),
          .EarsColor = Unpack(state.EarsColor),
          .NoseColor = Unpack(state.NoseColor),
          .MouthColor = Unpack(state.MouthColor),
          .BeardColor = Unpack(state.BeardColor),
          .HatColor = Unpack(state.HatColor),
          .GlassesColor = Unpack(state.GlassesColor),
          .EarringsColor = Unpack(state.EarringsColor),
          .GlovesColor = Unpack(state.GlovesColor),
          .ShirtColor = Unpack(state.ShirtColor),
          .PantsColor = Unpack(state.PantsColor),
          .ShoesColor = Unpack(state.ShoesColor)};
}

}  // namespace tandemere::client
