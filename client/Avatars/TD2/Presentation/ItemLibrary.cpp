/*
 * Builds made-up avatar looks from lists of loaded skin ids. The constructor takes the lists once
 * per part, so skins loaded later are not offered. Both public methods share PopulateProfile and
 * differ only in how they pick an index from a part's list.
 */
#include "client/Avatars/TD2/Presentation/ItemLibrary.h"

#include "client/Avatars/presentation-layer/ContentService.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

/// No registry holds it.
constexpr int32_t kDefaultHeadId = -1;

// Only the hue varies; fixed saturation and brightness keep the colours equally muted.
Color RandomColor() { return Color::FromHsv(RandomValue(), 0.6f, 0.7f); }

}  // namespace

ItemLibrary::ItemLibrary() {
  for (const TuvletPartInfo& part : kTuvletParts) {
    // The head's list stays empty, which is what later keeps the default head in place.
    if (part.Part == TuvletPart::Head) continue;
    std::vector<int32_t>& ids = ids_[IndexOf(part.Part)];
    ids.resize(ContentService::CountLoaded(part.Part));
    ContentService::GetLoadedIds(part.Part, ids);
  }
}

TuvletAvatarState ItemLibrary::PopulateRandomProfile() const {
  return PopulateProfile([](int count) { return RandomRange(0, count); });
}

TuvletAvatarState ItemLibrary::PopulateSequentialProfile(int sequence) const {
  // The remainder takes the sign of the sequence, so it is shifted to stay in range: with 5 skins,
  // 7 gives 2, and -1 gives -1 + 5 = 4.
  return PopulateProfile([sequence](int count) { return (sequence % count + count) % count; });
}

TuvletAvatarState ItemLibrary::PopulateProfile(const std::function<int(int count)>& pick) const {
  TuvletAvatarState state = TuvletAvatarState::Fallback();
  state.HeadId = kDefaultHeadId;
  for (const TuvletPartInfo& part : kTuvletParts) {
    const std::vector<int32_t>& ids = ids_[IndexOf(part.Part)];
    // The check also guards the pickers, which need a count above 0: the sequential one divides by
    // it.
    if (!ids.empty()) state.*part.Id = ids[pick(static_cast<int>(ids.size()))];
  }
  // Hair, eyebrows and beard share one draw so that they match. The parts below each get their
  // own, and colours named in neither place keep the fallback's.
  state.HairColor = state.EyebrowsColor = state.BeardColor = RandomColor();
  for (Color* color : {&state.EyesColor, &state.GlassesColor, &state.EarringsColor, &state.GlovesColor,
                       &state.ShirtColor, &state.PantsColor, &state.ShoesColor})
    *color = RandomColor();
  return state;
}

}  // namespace tandemere::client
