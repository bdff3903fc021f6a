#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

// The asset classes of state machines and blackboards, and the blackboard that an entity carries.
namespace tandemere::lockstep {

class AIAction;
class AIBlackboard;
class AIBlackboardInitializer;
class AIConfig;
class AIFunction;
class HFSMDecision;
class HFSMRoot;
class HFSMState;

template <>
inline constexpr uint32_t kAssetRefPrime<AIAction> = 103;
template <>
inline constexpr uint32_t kAssetRefPrime<AIBlackboard> = 107;
template <>
inline constexpr uint32_t kAssetRefPrime<AIBlackboardInitializer> = 109;
template <>
inline constexpr uint32_t kAssetRefPrime<AIConfig> = 113;
template <>
inline constexpr uint32_t kAssetRefPrime<AIFunction> = 127;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMDecision> = 251;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMRoot> = 257;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMState> = 263;

}  // namespace tandemere::lockstep

namespace tandemere::core {
class Node;
}

namespace tandemere::lockstep {

class AssetLoader;
class Frame;

enum class BlackboardValueType : int32_t { Boolean, Byte, Integer, FP, Vector2, Vector3, EntityRef, AssetRef };
TD_ENUM_NAMES(BlackboardValueType, Boolean, Byte, Integer, FP, Vector2, Vector3, EntityRef, AssetRef)

/// The blackboard type that holds a `T`. Enumerations are held as integers.
template <class T>
consteval BlackboardValueType BlackboardTypeOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return BlackboardValueType::Boolean;
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return BlackboardValueType::Byte;
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
    return BlackboardValueType::Integer;
  } else if constexpr (std::is_same_v<T, FP>) {
    return BlackboardValueType::FP;
  } else if constexpr (std::is_same_v<T, FPVector2>) {
    return BlackboardValueType::Vector2;
  } else if constexpr (std::is_same_v<T, FPVector3>) {
    return BlackboardValueType::Vector3;
  } else if constexpr (std::is_same_v<T, EntityRef>) {
    return BlackboardValueType::EntityRef;
  } else {
    static_assert(std::is_same_v<T, AssetGuid> || kIsInstanceOf<T, AssetRef>, "A blackboard can't hold this type.");
    return BlackboardValueType::AssetRef;
  }
}

/// A value of any of the blackboard's types. In content it names its type: `{"Integer": 3}`.
struct BlackboardValue {
  BlackboardValueType Type = BlackboardValueType::Boolean;
  /// All zero is the type's false, 0 or none.
  std::array<int64_t, 3> Words{};
  TD_RECORD(BlackboardValue, Type, Words)

  template <class T>
  static BlackboardValue Of(const T& value) {
    BlackboardValue result{BlackboardTypeOf<T>()};
    if constexpr (std::is_scalar_v<T>) {
      result.Words[0] = static_cast<int64_t>(value);
    } else {
      std::memcpy(result.Words.data(), &value, sizeof value);
    }
    return result;
  }
  static BlackboardValue Of(const BlackboardValue& value) { return value; }

  /// Throws when it holds another type.
  template <class T>
  T As() const {
    if constexpr (std::is_same_v<T, BlackboardValue>) {
      return *this;
    } else {
      Expect(BlackboardTypeOf<T>());
      if constexpr (std::is_scalar_v<T>) return static_cast<T>(Words[0]);
      T value{};
      std::memcpy(static_cast<void*>(&value), Words.data(), sizeof value);
      return value;
    }
  }

  /// Throws unless it is of that type.
  void Expect(BlackboardValueType type) const;
  int32_t GetHashCode() const;
  void Load(const core::Node& node, AssetLoader& loader);

  bool operator==(const BlackboardValue&) const = default;
};

/// Values under keys, in authored order: `{"Active": {"Boolean": true}}`.
struct NamedValues {
  std::vector<std::pair<std::string, BlackboardValue>> Items;

  void Load(const core::Node& node, AssetLoader& loader);
};

struct AIBlackboardEntry {
  std::string Key;
  BlackboardValueType Type = BlackboardValueType::Boolean;
  TD_RECORD(AIBlackboardEntry, Key, Type)
};

/// The layout of a blackboard: which keys it has, and of what types.
class AIBlackboard final : public AssetObject {
 public:
  std::vector<AIBlackboardEntry> Entries;
  TD_RECORD(AIBlackboard, Entries)

  /// The key's place in `Entries`. Throws for a key that isn't there.
  int IndexOf(std::string_view key) const;

  void Loaded(const AssetDatabase& assets) override;
};

/// A layout, and the values that differ from false, 0 or none at the start.
class AIBlackboardInitializer final : public AssetObject {
 public:
  AssetRef<AIBlackboard> Board;
  NamedValues InitialValues;
  TD_RECORD(AIBlackboardInitializer, Board, InitialValues)

  void Loaded(const AssetDatabase& assets) override;
};

/// Constants that an agent's parameters can read, so that agents can share a machine and still be tuned apart.
class AIConfig final : public AssetObject {
 public:
  NamedValues Values;
  TD_RECORD(AIConfig, Values)

  /// Throws for a key that isn't there.
  const BlackboardValue& Get(std::string_view key) const;
};

/// Typed values under text keys, kept in the frame's heap. Reading needs only a const frame, so the client can read
/// both of its frames. A key that the layout lacks, or a value of another type than the key's, throws.
struct AIBlackboardComponent {
  AssetRef<AIBlackboard> Board;
  /// One value for each entry of the layout.
  FrameHeapRef<FrameList<BlackboardValue>> Entries;
  TD_RECORD(AIBlackboardComponent, Board, Entries)
  TD_AUTHORED(Board)

  /// Takes the initializer's layout and values, dropping whatever it held.
  void Initialize(Frame& frame, const AIBlackboardInitializer& initializer);
  /// Releases the values. Doing it again, also through a copy, is harmless.
  void Free(Frame& frame);

  BlackboardValue GetValue(const Frame& frame, std::string_view key) const;
  void SetValue(Frame& frame, std::string_view key, const BlackboardValue& value) const;

  /// `T` is bool, uint8_t, int32_t, an enumeration, FP, FPVector2, FPVector3, EntityRef or an asset reference.
  template <class T>
  T Get(const Frame& frame, std::string_view key) const {
    return GetValue(frame, key).As<T>();
  }
  template <class T>
  void Set(Frame& frame, std::string_view key, const T& value) const {
    SetValue(frame, key, BlackboardValue::Of(value));
  }

  /// A component that arrives with only a layout gets its values here, all false, 0 or none.
  void OnAdded(Frame& frame, EntityRef entity);
  void OnRemoved(Frame& frame, EntityRef) { Free(frame); }

  bool operator==(const AIBlackboardComponent&) const = default;

 private:
  void Allocate(Frame& frame);
};

/// Names the initializer from which an entity's blackboard is made when it gets its state machine.
struct AIBlackboardInitializerRef {
  AssetRef<AIBlackboardInitializer> Value;
  TD_RECORD(AIBlackboardInitializerRef, Value)

  bool operator==(const AIBlackboardInitializerRef&) const = default;
};

}  // namespace tandemere::lockstep
