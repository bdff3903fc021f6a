/*
 * Polls one entity's blackboard and reports changes to both code and content. The entity is chosen
 * once at the start; after that, each update compares the listed keys with the values last seen. A
 * new or changed value goes first to the key's subscribers, as it is, and then to the authored
 * method, as a float. OnStarted has to run before any other update, because it sets the entity
 * that OnUpdate reads.
 */
#include "client/Session/BlackboardObserver.h"

#include "platform/lockstep/ai/AIBlackboardComponent.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {
namespace {

// A Boolean becomes 1 or 0. Integers above 16777216 can lose their last digits, since a float
// holds 24 significant bits: 16777217 arrives as 16777216.
float AsNumber(const lockstep::BlackboardValue& value) {
  using enum lockstep::BlackboardValueType;
  switch (value.Type) {
    case Boolean: return value.As<bool>();
    case Byte: return value.As<uint8_t>();
    case Integer: return static_cast<float>(value.As<int32_t>());
    case FP: return runner::ToFloat(value.As<lockstep::FP>());
    default: return 0;
  }
}

}  // namespace

void BlackboardObserver::Describe(Fields<BlackboardObserver>& fields) {
  fields.Inherit<GameUpdateObserver>();
  fields.Authored("entityPrototype", &BlackboardObserver::entity_prototype_);
  fields.Required("callbacks", &BlackboardObserver::callbacks_);
}

void BlackboardObserver::Callback::Describe(Fields<Callback>& fields) {
  fields.Required("key", &Callback::Key);
  fields.Custom("method", [](Callback& callback, const Node& node, const FieldContext& context) {
    callback.Method.Read(node, context);
  });
}

// Creates the key's signal on first use, so a handler can subscribe before the key has a value. A
// value already seen isn't passed on here.
Subscription BlackboardObserver::Subscribe(const std::string& key, BlackboardValueChanged handler) {
  return observers_[key].Subscribe(std::move(handler));
}

// A view on the observer's own object wins over the prototype, and its entity is returned without
// a validity check. The prototype counts only once its entity is valid; otherwise this throws.
lockstep::EntityRef BlackboardObserver::FindEntity() const {
  if (const auto* own_view = Object().Get<runner::EntityView>()) return own_view->Entity();
  if (entity_prototype_ && entity_prototype_->Entity().IsValid()) return entity_prototype_->Entity();
  const std::string prototype = entity_prototype_ ? entity_prototype_->Object().Name() : "";
  throw InvalidOperationError(Format("Couldn't get Entity Ref from Entity Prototype {0}", prototype));
}

// Updates at once, so that first values are raised now and not at the next change of frame.
void BlackboardObserver::OnStarted() {
  entity_ = FindEntity();
  OnUpdate();
}

void BlackboardObserver::OnUpdate() {
  const sim::Frame& frame = CurrentGameFrame();
  // An entity's view, and with it this observer, can outlast the entity.
  const auto* board = frame.TryGet<lockstep::AIBlackboardComponent>(entity_);
  if (!board) return;
  for (const Callback& callback : callbacks_) {
    const lockstep::BlackboardValue value = board->GetValue(frame, callback.Key);
    // A new key is stored and raised, even when its value is 0. For a known key, the exchange
    // stores the new value and yields the old one: 3 after 3 is skipped, 5 after 3 is raised.
    const auto [seen, is_first] = blackboard_.try_emplace(callback.Key, value);
    if (!is_first && std::exchange(seen->second, value) == value) continue;
    observers_[callback.Key].Raise(value);
    callback.Method.Invoke(AsNumber(value));
  }
}

}  // namespace tandemere::client
