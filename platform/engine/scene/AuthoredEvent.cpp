/*
 * Turns the calls that content authors for an event into functions and runs them when it is
 * raised. Names are resolved once, while reading, so an unknown method fails there and Invoke
 * merely runs the results in authored order.
 */
#include "platform/engine/scene/AuthoredEvent.h"

#include "platform/core/Format.h"

namespace tandemere::engine {
namespace {

using Call = Methods::Call;

// The wrapped call holds a plain pointer or reference to its target, so it must not run once the
// target's life has ended.
Call WhileAlive(const core::Trackable& target, Call call) {
  return [life = target.Life(), call = std::move(call)](float argument) {
    if (life.IsAlive()) call(argument);
  };
}

Call FindMethod(SceneObject& object, std::string_view name) {
  if (name == "SetActive") return WhileAlive(object, [&object](float active) { object.SetActive(active != 0); });
  for (Component* component : object.Components()) {
    // A fresh list for each component, so the first one that offers the name wins.
    Methods methods(name);
    if (auto* target = dynamic_cast<EventTarget*>(component)) target->ListMethods(methods);
    if (methods.Found) return WhileAlive(*component, methods.Found);
  }
  return nullptr;
}

Call ReadNamedCall(const core::Node& node, const FieldContext& context) {
  const std::string_view text = node.AsText();
  // Splits at the last dot, as the reference may contain dots itself: "Hall.Door.Open" calls
  // "Open" on "Hall.Door".
  const size_t dot = text.rfind('.');
  Call call;
  if (dot != text.npos) {
    const core::Node reference = core::Node::Parse(core::QuoteJson(text.substr(0, dot)), node.Where());
    call = FindMethod(*context.FindObject(reference), text.substr(dot + 1));
  } else {
    for (SceneObject* object = context.Owner; object && !call; object = object->Parent())
      call = FindMethod(*object, text);
  }
  if (!call) node.Fail(core::Format("no component offers the method \"{0}\"", text));
  return call;
}

Call ReadCall(const core::Node& node, const FieldContext& context) {
  if (node.IsText()) return ReadNamedCall(node, context);
  node.AllowOnly({"call", "with"});
  const core::Node with = node["with"];
  const float argument = with.IsBool() ? static_cast<float>(with.AsBool()) : with.AsFloat();
  // Ignores the event's argument in favour of the authored one.
  return [call = ReadNamedCall(node["call"], context), argument](float) { call(argument); };
}

}  // namespace

void AuthoredCalls::Read(const core::Node& node, const FieldContext& context) {
  calls_.clear();
  if (node.IsNull()) return;
  for (const core::Node& call : node.IsArray() ? node.Items() : std::vector{node})
    calls_.push_back(ReadCall(call, context));
}

void AuthoredCalls::Invoke(float argument) const {
  for (const Call& call : calls_) call(argument);
}

}  // namespace tandemere::engine
