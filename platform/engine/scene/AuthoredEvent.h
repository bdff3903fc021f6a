#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// What an `EventTarget` lists its methods to.
class Methods {
 public:
  /// An event's argument travels as a number, of which a bool is 0 or 1.
  using Call = std::function<void(float)>;

  explicit Methods(std::string_view wanted) : wanted_(wanted) {}

  /// The method takes nothing, a bool or a number.
  template <class Owner, class Base, class... Parameter>
  void Add(std::string_view name, Owner* owner, void (Base::*method)(Parameter...)) {
    if (name != wanted_) return;
    Found = [=]([[maybe_unused]] float argument) { (owner->*method)(static_cast<Parameter>(argument)...); };
  }

  Call Found;

 private:
  std::string_view wanted_;
};

/// A component also derives from this to let authored events call it.
///
///     void ListMethods(Methods& methods) override { methods.Add("LeaveParty", this, &PartyCircle::LeaveParty); }
class EventTarget {
 public:
  virtual void ListMethods(Methods& methods) = 0;

 protected:
  ~EventTarget() = default;
};

/// The calls that content has attached to an event. One call or a list of them is authored, each as
/// - "Method", on the event's own object or the nearest above it that has such a method;
/// - "Name.Method", on the object that the reference "Name" finds, where every object also has "SetActive"; or
/// - {"call": either of those, "with": true or a number}, which passes that in place of the event's own argument.
class AuthoredCalls {
 public:
  void Read(const core::Node& node, const FieldContext& context);
  /// Skips targets that have been destroyed.
  void Invoke(float argument) const;

 private:
  std::vector<Methods::Call> calls_;
};

/// A signal that content can attach calls to as well. Those run before the subscribers.
template <class... Argument>
class AuthoredEvent : public Signal<Argument...> {
 public:
  void Raise(Argument... argument) const {
    Calls.Invoke((0.0f + ... + static_cast<float>(argument)));
    Signal<Argument...>::Raise(argument...);
  }

  AuthoredCalls Calls;
};

template <class... Argument>
void ReadField(const core::Node& node, AuthoredEvent<Argument...>& event, const FieldContext& context) {
  event.Calls.Read(node, context);
}

}  // namespace tandemere::engine
