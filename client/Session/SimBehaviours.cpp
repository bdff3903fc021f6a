/*
 * Connects scene scripts to the running simulation. EntityViewBehaviour follows the game of its
 * entity view, while GameUpdateObserver picks up a running game and calls OnUpdate when the
 * observed frame number changes. BlackboardObserver builds on the latter, polling the listed keys
 * of one entity and passing on new values. An observer goes from a game callback through a frame's
 * wait to OnStarted, and only then receives view updates, until its game is destroyed.
 */
#include "client/Session/SimBehaviours.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/core/Log.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {

const sim::Frame& EntityViewBehaviour::Verified() const {
  return Require(_SimRunnerExtensions::TryGetVerifiedFrame(game_), "verified frame");
}

const sim::Frame& EntityViewBehaviour::Predicted() const {
  return Require(_SimRunnerExtensions::TryGetPredictedFrame(game_), "predicted frame");
}

void EntityViewBehaviour::OnCreate() {
  // A view that is already set wins; otherwise the object must carry one itself.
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
  // The game is set before the hook and cleared only after the one in Detach, so both hooks can
  // still read Verified and Predicted.
  game_ = &game;
  Guarded([&] { OnEntityInstantiated(game); });
}

void EntityViewBehaviour::Detach(lockstep::SimGame& game) {
  Guarded([&] { OnEntityDestroyed(game); });
  game_ = nullptr;
}

void GameUpdateObserver::Describe(Fields<GameUpdateObserver>& fields) {
  fields.Authored("useVerifiedFrame", &GameUpdateObserver::UseVerifiedFrame);
  fields.Injected(&GameUpdateObserver::callbacks_);
}

void GameUpdateObserver::OnCreate() {
  const auto started = [this](const auto& callback) { OnGameStarted(callback.Game); };
  game_callbacks_ += callbacks_->Subscribe<runner::GameStartedCallback>(started);
  // An observer created after the game's start has missed that event, but a resync or a finished
  // scene load can still hand it the game. OnGameStarted ignores the repeats once it has one.
  game_callbacks_ += callbacks_->Subscribe<runner::GameResyncedCallback>(started);
  game_callbacks_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>(started);
  game_callbacks_ += callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto& callback) {
    if (callback.Game == game_) StopObserving();
  });
}

void GameUpdateObserver::OnGameStarted(lockstep::SimGame* game) {
  // A scene can finish loading after its game has ended.
  if (game_ || !game->Session().IsRunning()) return;
  game_ = game;
  starting_.Start(StartNextFrame());
}

Task<> GameUpdateObserver::StartNextFrame() {
  co_await NextFrame();
  // OnStarted comes before Register, so a subclass can set up what its OnUpdate relies on before
  // the first view update arrives.
  OnStarted();
  Register();
}

void GameUpdateObserver::Register() {
  update_view_ = callbacks_->Subscribe<runner::UpdateViewCallback>(
      [this](const auto&) { OnObservedGameUpdated(); },
      [this](const lockstep::SimGame* game) { return game == game_; });
}

void GameUpdateObserver::OnObservedGameUpdated() {
  const int number = CurrentGameFrameNumber();
  // Views can update more often than the simulation advances. Numbers 120, 120, 121 bring one call
  // for 120 at most and one for 121, and a jump from 121 to 124 brings a single call.
  if (std::exchange(current_frame_number_, number) != number) OnUpdate();
}

void GameUpdateObserver::StopObserving() {
  // A start still waiting for its frame would otherwise run after the game is gone.
  starting_.StopAll();
  // This drops the start callbacks too, so the observer doesn't move on to a later game by itself.
  game_callbacks_.Reset();
  Unregister();
  game_ = nullptr;
}

const sim::Frame& GameUpdateObserver::CurrentGameFrame() const {
  using namespace _SimRunnerExtensions;
  return Require(UseVerifiedFrame ? TryGetVerifiedFrame(game_) : TryGetPredictedFrame(game_), "observed game");
}

int GameUpdateObserver::CurrentGameFrameNumber() const { return CurrentGameFrame().Number; }

namespace {

float AsNumber(const lockstep::BlackboardValue& value) {
  using enum lockstep::BlackboardValueType;
  switch (value.Type) {
    case Boolean: return value.As<bool>();
    case Byte: return value.As<uint8_t>();
    // A float holds whole numbers exactly only up to 16777216, so 16777217 arrives as 16777216.
    case Integer: return static_cast<float>(value.As<int32_t>());
    case FP: return runner::ToFloat(value.As<lockstep::FP>());
    default: return 0;
  }
}

}  // namespace

void BlackboardObserver::Describe(Fields<BlackboardObserver>& fields) {
  fields.Inherit<GameUpdateObserver>();
  fields.Authored("entityPrototype", &BlackboardObserver::entity_prototype_);
  // This is the authored list of keys, which hides the base's injected member of the same name.
  fields.Required("callbacks", &BlackboardObserver::callbacks_);
}

void BlackboardObserver::Callback::Describe(Fields<Callback>& fields) {
  fields.Required("key", &Callback::Key);
  fields.Custom("method", [](Callback& callback, const Node& node, const FieldContext& context) {
    callback.Method.Read(node, context);
  });
}

// OnUpdate raises only keys from the authored list, so the key has to be there too. The current
// value isn't replayed to a new handler.
Subscription BlackboardObserver::Subscribe(const std::string& key, BlackboardValueChanged handler) {
  return observers_[key].Subscribe(std::move(handler));
}

lockstep::EntityRef BlackboardObserver::FindEntity() const {
  if (const auto* own_view = Object().Get<runner::EntityView>()) return own_view->Entity();
  if (entity_prototype_ && entity_prototype_->Entity().IsValid()) return entity_prototype_->Entity();
  const std::string prototype = entity_prototype_ ? entity_prototype_->Object().Name() : "";
  throw InvalidOperationError(Format("Couldn't get Entity Ref from Entity Prototype {0}", prototype));
}

void BlackboardObserver::OnStarted() {
  entity_ = FindEntity();
  // Sends out the initial values at once instead of waiting for the next frame.
  OnUpdate();
}

void BlackboardObserver::OnUpdate() {
  const sim::Frame& frame = CurrentGameFrame();
  // An entity's view, and with it this observer, can outlast the entity.
  const auto* board = frame.TryGet<lockstep::AIBlackboardComponent>(entity_);
  if (!board) return;
  for (const Callback& callback : callbacks_) {
    const lockstep::BlackboardValue value = board->GetValue(frame, callback.Key);
    const auto [seen, is_first] = blackboard_.try_emplace(callback.Key, value);
    // A key's first value always goes out. For 3, 3, 5 the handlers hear 3 and 5, because the
    // exchange stores each reading while comparing it with the one before.
    if (!is_first && std::exchange(seen->second, value) == value) continue;
    observers_[callback.Key].Raise(value);
    callback.Method.Invoke(AsNumber(value));
  }
}

}  // namespace tandemere::client
