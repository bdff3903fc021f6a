/*
 * Turns a tile's simulated state and the ticks spent in it into two shader properties, a squash
 * and an added colour. Paint asks FindSteadyState first; a state without a steady look is a
 * transition, whose ticks become a progress from 0 to 1 that drives its curves. The Describe
 * methods bind the fields to their names in the asset.
 */
#include "client/Play/HexagonJump/HexagonDataAsset.h"

namespace tandemere::client {
namespace {

using sim::HexagonState;

const PropertyId kSquash("_Squash");
const PropertyId kColortoAdd("_ColortoAdd");

/// A transition of no length is over at once.
float Progress(int ticks, int length) {
  // The casts keep the fraction: 5 ticks of 20 give 0.25, where whole numbers would give 0. 30
  // ticks of 20 are held at 1.
  return length > 0 ? Clamp01(static_cast<float>(ticks) / static_cast<float>(length)) : 1;
}

// The colour is blended from the source state's to the transition's own, while the squash is taken
// straight from its curve and ignores the source.
void PaintTransition(const HexagonViewState& source, const HexagonViewTransition& transition, float progress,
                     PropertyBlock& block) {
  if (transition.HasSquash) block.SetFloat(kSquash, transition.SquashCurve.Evaluate(progress));
  if (transition.HasColor) {
    block.SetColor(kColortoAdd, Lerp(source.Color, transition.Color, transition.ColorCurve.Evaluate(progress)));
  }
}

}  // namespace

void HexagonViewState::Describe(Fields<HexagonViewState>& fields) {
  fields.Required("Color", &HexagonViewState::Color);
  fields.Authored("Squash", &HexagonViewState::Squash);
  fields.Authored("HasSound", &HexagonViewState::HasSound);
  fields.Authored("Clip", &HexagonViewState::Clip);
}

void HexagonViewTransition::Describe(Fields<HexagonViewTransition>& fields) {
  fields.Authored("HasColor", &HexagonViewTransition::HasColor);
  fields.Authored("Color", &HexagonViewTransition::Color);
  fields.Authored("ColorCurve", &HexagonViewTransition::ColorCurve);
  fields.Authored("HasSquash", &HexagonViewTransition::HasSquash);
  fields.Authored("SquashCurve", &HexagonViewTransition::SquashCurve);
}

void HexagonDataAsset::Describe(Fields<HexagonDataAsset>& fields) {
  fields.Inherit<runner::ClientAsset>();
  fields.Required("On", &HexagonDataAsset::On);
  fields.Required("Off", &HexagonDataAsset::Off);
  fields.Required("Disabled", &HexagonDataAsset::Disabled);
  fields.Required("DisableToOff", &HexagonDataAsset::DisableToOff);
  fields.Required("OffToOnTransition", &HexagonDataAsset::OffToOnTransition);
  fields.Required("OnToDisable", &HexagonDataAsset::OnToDisable);
}

// The pointer leads into this asset, so it must not outlive it. Paint relies on null to tell a
// transition.
const HexagonViewState* HexagonDataAsset::FindSteadyState(HexagonState state) const {
  switch (state) {
    case HexagonState::Off: return &Off;
    case HexagonState::On: return &On;
    case HexagonState::Disabled: return &Disabled;
    default: return nullptr;
  }
}

void HexagonDataAsset::Paint(HexagonState state, int ticks, const sim::HexagonData& lengths,
                             PropertyBlock& block) const {
  if (const HexagonViewState* steady = FindSteadyState(state)) {
    block.SetFloat(kSquash, steady->Squash);
    block.SetColor(kColortoAdd, steady->Color);
  } else if (state == HexagonState::DisabledToOff) {
    // Each transition starts from the colour of the steady state it leaves, here Disabled.
    PaintTransition(Disabled, DisableToOff, Progress(ticks, lengths.DisableToOff), block);
  } else if (state == HexagonState::OffToOn) {
    PaintTransition(Off, OffToOnTransition, Progress(ticks, lengths.OffToOnTransition), block);
  } else if (state == HexagonState::OnToDisable) {
    PaintTransition(On, OnToDisable, Progress(ticks, lengths.OnToDisable), block);
  }
}

}  // namespace tandemere::client
