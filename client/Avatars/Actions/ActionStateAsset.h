#pragma once

#include "client/Prelude.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::client {

/// The client's side of one action state; `SimAssets::FindClientAsset` finds it by the state's guid.
class ActionStateAsset : public runner::ClientAssetOf<sim::ActionState> {};

/// The client's side of an animated action state. Its name is its trigger id.
class ActionStateAnimationAsset final : public ActionStateAsset {};

}  // namespace tandemere::client
