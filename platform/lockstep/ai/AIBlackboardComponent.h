#pragma once

#include <string_view>

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ecs/FrameHeap.h"

namespace tandemere::lockstep {

class Frame;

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
