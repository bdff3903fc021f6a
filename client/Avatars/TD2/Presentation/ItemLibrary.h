#pragma once

#include <functional>
#include <vector>

#include "client/Avatars/presentation-layer/TuvletState.h"

namespace tandemere::client {

/// Makes up looks from the skins that the content service had loaded when this was constructed. The head is always the
/// default one, and a part with no loaded skin keeps the fallback.
class ItemLibrary {
 public:
  ItemLibrary();

  TuvletAvatarState PopulateRandomProfile() const;
  /// Takes each part's skin number `sequence`, counting round. The colours are random all the same.
  TuvletAvatarState PopulateSequentialProfile(int sequence) const;

 private:
  /// `pick` is given a part's number of skins, and returns the index of one.
  TuvletAvatarState PopulateProfile(const std::function<int(int count)>& pick) const;

  /// By part.
  std::array<std::vector<int32_t>, kTuvletParts.size()> ids_;
};

}  // namespace tandemere::client
