/*
 * Stores one typed value per layout entry in the frame's heap and finds it by the key's position
 * in the layout. The component itself holds only the layout reference and the list's handle, so a
 * value can be written through a const component but needs a mutable frame.
 */
#include "platform/lockstep/ai/AIBlackboardComponent.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

void AIBlackboardComponent::Initialize(Frame& frame, const AIBlackboardInitializer& initializer) {
  Free(frame);
  Board = initializer.Board;
  Allocate(frame);
  for (const auto& [key, value] : initializer.InitialValues.Items) SetValue(frame, key, value);
}

void AIBlackboardComponent::Free(Frame& frame) { frame.Free(Entries); }

BlackboardValue AIBlackboardComponent::GetValue(const Frame& frame, std::string_view key) const {
  const auto index = static_cast<size_t>(frame.Asset(Board).IndexOf(key));
  const std::span<const BlackboardValue> values = frame.Elements(Entries);
  if (index >= values.size()) throw core::InvalidOperationError("The blackboard has been freed");
  return values[index];
}

void AIBlackboardComponent::SetValue(Frame& frame, std::string_view key, const BlackboardValue& value) const {
  // The key's index comes from the layout, while the expected type comes from the stored entry.
  BlackboardValue& entry = frame.Resolve(Entries)[frame.Asset(Board).IndexOf(key)];
  value.Expect(entry.Type);
  entry = value;
}

void AIBlackboardComponent::OnAdded(Frame& frame, EntityRef) {
  // A component whose values were allocated before it was added keeps them.
  if (Board.IsValid() && !Entries.IsValid()) Allocate(frame);
}

void AIBlackboardComponent::Allocate(Frame& frame) {
  const std::vector<AIBlackboardEntry>& layout = frame.Asset(Board).Entries;
  const FrameList<BlackboardValue> values = frame.Allocate(Entries, layout.size());
  for (const AIBlackboardEntry& entry : layout) values.Add({entry.Type});
}

}  // namespace tandemere::lockstep
