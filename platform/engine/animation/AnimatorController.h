#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

class Animator;

/// The hashed name of an animator parameter. Make it once: `static constexpr ParameterId kSpeed{"Speed"};`.
class ParameterId {
 public:
  constexpr ParameterId() = default;
  constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
  constexpr explicit ParameterId(std::string_view name) {
    for (const char letter : name) hash_ = (hash_ ^ static_cast<uint8_t>(letter)) * 16777619u;  // FNV-1a
  }

  bool operator==(const ParameterId&) const = default;

 private:
  uint32_t hash_ = 2166136261u;
};

/// A trigger is a bool that the transition it causes turns off again.
enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };
TD_ENUM_NAMES(ParameterType, Float, Int, Bool, Trigger)

/// Code attached to a controller's state. Every animator gets its own copy; see `StateBehaviours`.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;

  /// Runs as the transition into the state begins.
  virtual void OnStateEnter(Animator&) {}
  /// Runs at every step in which the state plays or fades.
  virtual void OnStateUpdate(Animator&, float /*seconds*/) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

/// Layers of states that choose clips from parameters; an asset. Indices refer to its own lists.
struct AnimatorController {
  struct Parameter {
    ParameterId Id;
    ParameterType Type = ParameterType::Float;
  };

  enum class Comparison : uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

  struct Condition {
    size_t Parameter = 0;
    Comparison Test = Comparison::NotEqual;
    double Value = 0;
  };

  struct Transition {
    size_t Destination = 0;
    /// All must hold.
    std::vector<Condition> Conditions;
    /// How many times the state must have played through first.
    float ExitTime = 0;
    float FadeSeconds = 0;
  };

  /// A clip that plays alone when the state's blend parameter is at `Threshold`.
  struct Motion {
    std::shared_ptr<const AnimationClip> Clip;
    float Threshold = 0;
    float Speed = 1;
  };

  struct State {
    std::string Name;
    /// None, one, or several by rising threshold.
    std::vector<Motion> Motions;
    std::optional<size_t> BlendParameter;
    std::vector<Transition> Transitions;
    std::vector<StateBehaviourFactory> Behaviours;
  };

  struct Layer {
    LayerSettings Settings;
    /// The layer starts in the first.
    std::vector<State> States;
    /// Tried before the state's own transitions.
    std::vector<Transition> FromAnyState;
  };

  std::optional<size_t> FindParameter(ParameterId id) const {
    const auto found = std::ranges::find(Parameters, id, &Parameter::Id);
    if (found == Parameters.end()) return std::nullopt;
    return found - Parameters.begin();
  }

  std::vector<Parameter> Parameters;
  std::vector<Layer> Layers;
};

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
