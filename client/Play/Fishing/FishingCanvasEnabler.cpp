/*
 * Keeps a canvas enabled just while the local player's rod is drawn. Events carry the changes,
 * while a routine begun in OnStart waits for the rod to appear in the verified frame and takes its
 * first state from there.
 */
#include "client/Play/Fishing/FishingCanvasEnabler.h"

#include "client/Play/Fishing/LocalEvents.h"
#include "client/Session/SimRunnerExtensions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/events/FishingEvents.h"

namespace tandemere::client {
namespace {

const sim::DrawFishingRod* FindLocalRod() {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  return local ? local->Frame.TryGet<sim::DrawFishingRod>(local->Entity) : nullptr;
}

}  // namespace

void FishingCanvasEnabler::Describe(Fields<FishingCanvasEnabler>& fields) {
  fields.Authored("canvas", &FishingCanvasEnabler::canvas_);
  fields.Injected(&FishingCanvasEnabler::events_);
}

void FishingCanvasEnabler::OnCreate() {
  // An authored canvas wins over the one on this object.
  if (!canvas_) canvas_ = &Object().Require<Canvas>();
  canvas_->SetEnabled(false);
  rod_changed_ = SubscribeLocal(*events_, this, &FishingCanvasEnabler::OnFishingRodStateChanged);
}

void FishingCanvasEnabler::OnStart() {
  if (!canvas_->IsEnabled()) Start(AdoptRodState());
}

void FishingCanvasEnabler::OnFishingRodStateChanged(const sim::EventFishingRodStateChanged& event) {
  // The event is news enough: a routine still waiting for the rod has nothing left to add.
  StopAllRoutines();
  canvas_->SetEnabled(static_cast<bool>(event.IsDrawn));
}

Task<> FishingCanvasEnabler::AdoptRodState() {
  while (!FindLocalRod()) co_await NextFrame();
  canvas_->SetEnabled(static_cast<bool>(FindLocalRod()->Value));
}

}  // namespace tandemere::client
