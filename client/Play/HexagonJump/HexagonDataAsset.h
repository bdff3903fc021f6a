#pragma once

#include <memory>

#include "client/Prelude.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/math/Curve.h"
#include "platform/engine/render/PropertyBlock.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/assets/HexagonData.h"
#include "simulation/model/components/HexagonComponents.h"

namespace tandemere::client {

/// The look and sound of a tile in a state that lasts.
struct HexagonViewState {
  static void Describe(Fields<HexagonViewState>& fields);

  /// Added to the tile's own.
  engine::Color Color;
  /// 0 is whole and 1 is gone.
  float Squash = 0;
  bool HasSound = false;
  /// It begins with the state.
  std::shared_ptr<AudioClip> Clip;
};

/// The look of a tile in a state that passes. The curves run over its progress, from 0 to 1.
struct HexagonViewTransition {
  static void Describe(Fields<HexagonViewTransition>& fields);

  bool HasColor = false;
  engine::Color Color;
  /// From the colour of the state before (0) to this one's (1).
  Curve ColorCurve;
  bool HasSquash = false;
  Curve SquashCurve;
};

/// How tiles look. The lengths of the transitions are the simulation's, in `Settings()`.
class HexagonDataAsset final : public runner::ClientAssetOf<sim::HexagonData> {
 public:
  static void Describe(Fields<HexagonDataAsset>& fields);

  /// Null for a state that passes.
  const HexagonViewState* FindSteadyState(sim::HexagonState state) const;
  /// Sets "_Squash" and "_ColortoAdd" for a tile that has been in a state for so many ticks. What a transition doesn't
  /// animate stays as it is.
  void Paint(sim::HexagonState state, int ticks, const sim::HexagonData& lengths, PropertyBlock& block) const;

  HexagonViewState On;
  HexagonViewState Off;
  HexagonViewState Disabled;
  HexagonViewTransition DisableToOff;
  HexagonViewTransition OffToOnTransition;
  HexagonViewTransition OnToDisable;
};

}  // namespace tandemere::client
