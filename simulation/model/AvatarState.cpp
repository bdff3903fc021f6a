/*
 * Builds avatar appearances: one from explicit parts, an empty one and a fallback. The fallback
 * starts from the empty one and recolours it, so a change to `None` also shows there.
 */
#include "simulation/model/AvatarState.h"

#include "platform/lockstep/ecs/Hash.h"

namespace tandemere::sim {
namespace {

constexpr ColorRGBA kWhite{255, 255, 255, 255};
constexpr ColorRGBA kLightGray{200, 200, 200, 255};

// The overload is chosen by field type, so a recorded field of a new type won't compile until it
// has one here.
void SetToNone(ColorRGBA& color) { color = kLightGray; }
void SetToNone(int32_t& partId) { partId = -1; }
// The constructor takes x, y, z, w, so the half goes to `W`.
void SetToNone(FPVector4& bodyType) { bodyType = {0, 0, 0, 0.5_fp}; }

}  // namespace

// The parameters follow another order than the fields, and neighbouring ones share a type, so
// swapped arguments compile unnoticed.
AvatarState::AvatarState(FPVector4 bodyType, int headID, int hairID, int eyebrowsID, int eyesID, int earsID, int noseID,
                         int mouthID, int beardID, int hatID, int glassesID, int earringsID, int glovesID, int shirtID,
                         int pantsID, int shoesID, ColorRGBA skinColor, ColorRGBA hairColor, ColorRGBA eyebrowsColor,
                         ColorRGBA eyesColor, ColorRGBA earsColor, ColorRGBA beardColor, ColorRGBA glassesColor,
                         ColorRGBA earringsColor, ColorRGBA glovesColor, ColorRGBA shirtColor, ColorRGBA pantsColor,
                         ColorRGBA shoesColor)
    : BeardColor(beardColor),
      EarringsColor(earringsColor),
      EarsColor(earsColor),
      EyebrowsColor(eyebrowsColor),
      EyesColor(eyesColor),
      GlassesColor(glassesColor),
      GlovesColor(glovesColor),
      HairColor(hairColor),
      HatColor(kWhite),
      HeadColor(kWhite),
      MouthColor(kWhite),
      NoseColor(kWhite),
      PantsColor(pantsColor),
      ShirtColor(shirtColor),
      ShoesColor(shoesColor),
      SkinColor(skinColor),
      BeardID(beardID),
      EarringsID(earringsID),
      EarsID(earsID),
      EyebrowsID(eyebrowsID),
      EyesID(eyesID),
      GlassesID(glassesID),
      GlovesID(glovesID),
      HairID(hairID),
      HatID(hatID),
      HeadID(headID),
      MouthID(mouthID),
      NoseID(noseID),
      PantsID(pantsID),
      ShirtID(shirtID),
      ShoesID(shoesID),
      BodyType(bodyType) {}

AvatarState AvatarState::None() {
  AvatarState none;
  // Only the fields listed in `TD_RECORD` are visited, so `Reserved` keeps its zero.
  none.VisitFields([](auto&... fields) { (SetToNone(fields), ...); });
  return none;
}

AvatarState AvatarState::Fallback() {
  // What isn't overwritten below stays as in `None`: part ids of -1, and light grey for the hat,
  // head, mouth and nose.
  AvatarState fallback = None();
  fallback.SkinColor = DarkGray;
  fallback.BeardColor = fallback.EyebrowsColor = fallback.HairColor = MidGray;
  fallback.SetFallbackPartsColor(Purple);
  fallback.BodyType = FallbackBodyType;
  return fallback;
}

void AvatarState::SetFallbackPartsColor(ColorRGBA color) {
  EarringsColor = EarsColor = EyesColor = GlassesColor = GlovesColor = PantsColor = ShirtColor = ShoesColor = color;
}

// A defaulted comparison would include `Reserved` and tell apart avatars that differ only there.
bool AvatarState::operator==(const AvatarState& other) const { return FieldsEqual(*this, other); }

}  // namespace tandemere::sim
