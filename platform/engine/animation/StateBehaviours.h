#pragma once

#include <map>
#include <string>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// The classes of state behaviour that controllers may name.
class StateBehaviours final : public Module {
 public:
  explicit StateBehaviours(Engine&) {}

  /// Each class is copyable, and declares its authored fields in a Describe as a component does.
  template <class... Types>
  void Register() {
    (readers_.emplace(core::TypeName(typeid(Types)), &ReadAs<Types>), ...);
  }

  /// Reads `{"type": "ClassName", ...fields}`.
  StateBehaviourFactory Read(const core::Node& node, const FieldContext& context) const;

 private:
  template <class T>
  static StateBehaviourFactory ReadAs([[maybe_unused]] AuthoredRecord& record) {
    T authored{};
    if constexpr (Described<T>) Fields<T>::Visit(&T::Describe, authored, &record, nullptr);
    return [authored] { return std::make_unique<T>(authored); };
  }

  std::map<std::string, StateBehaviourFactory (*)(AuthoredRecord&)> readers_;
};

}  // namespace tandemere::engine
