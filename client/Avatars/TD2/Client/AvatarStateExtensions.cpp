/*
 * Converts the client's avatar record to the simulation's, turning the body type into a
 * fixed-point vector and the colours into ColorRGBA, while the ids pass through as they are.
 */
#include "client/Avatars/TD2/Client/AvatarStateExtensions.h"

#include "client/Avatars/presentation-layer/TuvletState.h"
#include "client/Session/FPExtensions.h"

namespace tandemere::client {

sim::AvatarState AvatarStateExtensions::ToAvatarState(const TuvletAvatarState& state) {
  using namespace FPExtensions;
  // The arguments go by position: body type, part ids, then colours. The colours share one type,
  // so swapping two of them would still compile and colour the wrong part. A new field has to be
  // placed where the constructor expects it.
  return sim::AvatarState(ToFPVector4(state.BodyType), state.HeadId, state.HairId, state.EyebrowsId, state.EyesId,
                          state.EarsId, state.NoseId, state.MouthId, state.BeardId, state.HatId, state.GlassesId,
                          state.EarringsId, state.GlovesId, state.ShirtId, state.PantsId, state.ShoesId,
                          ToColorRGBA(state.SkinColor), ToColorRGBA(state.HairColor), ToColorRGBA(state.EyebrowsColor),
                          ToColorRGBA(state.EyesColor), ToColorRGBA(state.EarsColor), ToColorRGBA(state.BeardColor),
                          ToColorRGBA(state.GlassesColor), ToColorRGBA(state.EarringsColor),
                          ToColorRGBA(state.GlovesColor), ToColorRGBA(state.ShirtColor), ToColorRGBA(state.PantsColor),
                          ToColorRGBA(state.ShoesColor));
}

}  // namespace tandemere::client
