#pragma once

#include <string>
#include <type_traits>

#include "platform/lockstep/ai/AIBehaviour.h"

namespace tandemere::lockstep {

enum class AIParamSource { Value, Blackboard, Config, Function };

/// Where a parameter gets its value.
class AIParamBase {
 public:
  AIParamSource Source = AIParamSource::Value;
  /// In the blackboard or the config.
  std::string Key;
  AssetRef<AIFunction> Function;

 protected:
  /// Reads `{"Blackboard": key}`, `{"Config": key}` or `{"Function": function}`; false for anything else.
  bool LoadSource(const core::Node& node, AssetLoader& loader);
  /// For every source but `Value`.
  BlackboardValue Fetch(Frame& frame, EntityRef entity, const AIContext& context) const;
};

/// A field of a decision, action or function that is resolved anew at each use. `T` is a type that blackboards hold, or
/// `BlackboardValue` for any of them. In content, a plain value is a constant.
template <class T>
class AIParam : public AIParamBase {
 public:
  T DefaultValue{};

  AIParam() = default;
  AIParam(T constant) : DefaultValue(constant) {}

  /// Throws when the source is missing or of another type. No function gives an enumeration: that reads as its zero.
  T Resolve(Frame& frame, EntityRef entity, const AIContext& context) const {
    if (Source == AIParamSource::Value) return DefaultValue;
    if (std::is_enum_v<T> && Source == AIParamSource::Function) return T{};
    return Fetch(frame, entity, context).template As<T>();
  }

  /// A template, so that only the file which registers the asset needs the loader's definition.
  template <class Loader>
  void Load(const core::Node& node, Loader& loader) {
    if (!LoadSource(node, loader)) loader.Read(node, DefaultValue);
  }
};

}  // namespace tandemere::lockstep
