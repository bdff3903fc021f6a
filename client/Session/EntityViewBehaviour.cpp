#include "client/Session/EntityViewBehaviour.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/core/Log.h"

namespace tandemere::client {

const sim::Frame& EntityViewBehaviour::Verified() const {
  return Require(_SimRunnerExtensions::TryGetVerifiedFrame(game_), "verified frame");
}

const sim::Frame& EntityViewBehaviour::Predicted() const {
  return Require(_SimRunnerExtensions::TryGetPredictedFrame(game_), "predicted frame");
}

void EntityViewBehaviour::OnCreate() {
  if (!entity_view_) entity_view_ = &Object().Require<runner::EntityView>();
  // The memory of a destroyed component outlasts its last hook, and with it these subscriptions.
  const Handle<EntityViewBehaviour> self = this;
  view_events_ += entity_view_->Instantiated.Subscribe([self](lockstep::SimGame& game) {
    if (self) self->Attach(game);
  });
  view_events_ += entity_view_->Destroyed.Subscribe([self](lockstep::SimGame& game) {
    if (self) self->Detach(game);
  });
}

// Both guard their hook, so that one failing script doesn't keep the news from the others on its view.

void EntityViewBehaviour::Attach(lockstep::SimGame& game) {
  game_ = &game;
  Guarded([&] { OnEntityInstantiated(game); });
}

void EntityViewBehaviour::Detach(lockstep::SimGame& game) {
  Guarded([&] { OnEntityDestroyed(game); });
  game_ = nullptr;
}

}  // namespace tandemere::client
