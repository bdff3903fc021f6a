/*
 * Reads typed values from content, checks them against a blackboard's layout and keeps an entity's
 * values in the frame's heap. The order of the layout's entries ties this together: a key is
 * looked up as a position in the layout, and the component's value lies at the same position in
 * its heap list. Duplicate keys and initial values of the wrong type are rejected when assets are
 * loaded, and types are checked again at each write.
 */
#include "platform/lockstep/ai/AIBlackboard.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Hash.h"

namespace tandemere::lockstep {
namespace {

// `T` decides both how the loader parses the node and which type the resulting value carries.
template <class T>
BlackboardValue ReadAs(const core::Node& node, AssetLoader& loader) {
  T value{};
  loader.Read(node, value);
  return BlackboardValue::Of(value);
}

BlackboardValue ReadTyped(BlackboardValueType type, const core::Node& node, AssetLoader& loader) {
  switch (type) {
    case BlackboardValueType::Boolean: return ReadAs<bool>(node, loader);
    case BlackboardValueType::Byte: return ReadAs<uint8_t>(node, loader);
    case BlackboardValueType::Integer: return ReadAs<int32_t>(node, loader);
    case BlackboardValueType::FP: return ReadAs<FP>(node, loader);
    case BlackboardValueType::Vector2: return ReadAs<FPVector2>(node, loader);
    case BlackboardValueType::Vector3: return ReadAs<FPVector3>(node, loader);
    // The value records only that it is an asset reference, not of which class, so the reference
    // is read as one to the base class.
    case BlackboardValueType::AssetRef: return ReadAs<AssetRef<AssetObject>>(node, loader);
    case BlackboardValueType::EntityRef: break;
  }
  // `{"EntityRef": null}` is the one form that gets past this line.
  if (!node.IsNull()) node.Fail("an asset can name no entity, only null");
  return BlackboardValue::Of(EntityRef::None);
}

}  // namespace

// Types must match exactly, without conversion: a Byte is refused where an Integer is expected.
void BlackboardValue::Expect(BlackboardValueType type) const {
  if (Type == type) return;
  throw core::InvalidOperationError(
      core::Format("Expected a value of type {0}, not {1}", core::EnumName(type), core::EnumName(Type)));
}

int32_t BlackboardValue::GetHashCode() const { return HashFields(*this); }

void BlackboardValue::Load(const core::Node& node, AssetLoader& loader) {
  // The single member's key is the type and its content the value: `{"Integer": 3}` is read as an
  // `int32_t` and stored as 3 in the first word.
  if (!node.IsObject() || node.Size() != 1) node.Fail(R"(expected a value with its type, such as {"Integer": 3})");
  const core::Node member = node.Members().front();
  const auto type = core::ParseEnum<BlackboardValueType>(member.Key());
  if (!type) member.Fail("expected one of the types " + TableOf(Type).AllNames());
  *this = ReadTyped(*type, member, loader);
}

void NamedValues::Load(const core::Node& node, AssetLoader& loader) {
  for (const core::Node& member : node.Members()) {
    // What a base asset gave is overridden key by key.
    std::erase_if(Items, [&](const auto& item) { return item.first == member.Key(); });
    // An overridden key moves to the end: a base with A and B, overridden for A, gives B, A.
    Items.emplace_back(member.Key(), BlackboardValue()).second.Load(member, loader);
  }
}

namespace {

[[noreturn]] void ThrowUnknownKey(const AssetObject& asset, std::string_view key) {
  throw core::OutOfRangeError(core::Format(R"("{0}" has no key "{1}")", asset.Path, key));
}

}  // namespace

int AIBlackboard::IndexOf(std::string_view key) const {
  const auto entry = std::ranges::find(Entries, key, &AIBlackboardEntry::Key);
  if (entry == Entries.end()) ThrowUnknownKey(*this, key);
  return static_cast<int>(entry - Entries.begin());
}

void AIBlackboard::Loaded(const AssetDatabase&) {
  for (const AIBlackboardEntry& entry : Entries) {
    // `IndexOf` finds the first entry with a key, so a repeat gives another entry's address. With
    // keys A, B, A the third entry is looked up as index 0 and fails.
    if (&Entries[IndexOf(entry.Key)] == &entry) continue;
    throw core::ContentError(core::Format(R"(the key "{0}" is listed twice)", entry.Key));
  }
}

void AIBlackboardInitializer::Loaded(const AssetDatabase& assets) {
  const AIBlackboard& board = assets.Get(Board);
  for (const auto& [key, value] : InitialValues.Items) {
    // A key that the layout lacks already throws in `IndexOf`, so only the type is left to
    // compare.
    const BlackboardValueType type = board.Entries[board.IndexOf(key)].Type;
    if (value.Type == type) continue;
    throw core::ContentError(core::Format(R"(the value of "{0}" must be of type {1})", key, core::EnumName(type)));
  }
}

// The result refers into the asset's own list and is valid only as long as that list is unchanged.
const BlackboardValue& AIConfig::Get(std::string_view key) const {
  for (const auto& [name, value] : Values.Items) {
    if (name == key) return value;
  }
  ThrowUnknownKey(*this, key);
}

void AIBlackboardComponent::Initialize(Frame& frame, const AIBlackboardInitializer& initializer) {
  // The old list must go while `Entries` still names it. `Board` comes before `Allocate`, which
  // takes the layout from it, and the values come last because `SetValue` needs both.
  Free(frame);
  Board = initializer.Board;
  Allocate(frame);
  for (const auto& [key, value] : initializer.InitialValues.Items) SetValue(frame, key, value);
}

void AIBlackboardComponent::Free(Frame& frame) { frame.Free(Entries); }

BlackboardValue AIBlackboardComponent::GetValue(const Frame& frame, std::string_view key) const {
  const auto index = static_cast<size_t>(frame.Asset(Board).IndexOf(key));
  const std::span<const BlackboardValue> values = frame.Elements(Entries);
  // With an empty list even index 0 fails here, so nothing is read out of bounds.
  if (index >= values.size()) throw core::InvalidOperationError("The blackboard has been freed");
  return values[index];
}

void AIBlackboardComponent::SetValue(Frame& frame, std::string_view key, const BlackboardValue& value) const {
  BlackboardValue& entry = frame.Resolve(Entries)[frame.Asset(Board).IndexOf(key)];
  // Checking before the assignment keeps each entry at the type that `Allocate` gave it.
  value.Expect(entry.Type);
  entry = value;
}

void AIBlackboardComponent::OnAdded(Frame& frame, EntityRef) {
  if (Board.IsValid() && !Entries.IsValid()) Allocate(frame);
}

void AIBlackboardComponent::Allocate(Frame& frame) {
  const std::vector<AIBlackboardEntry>& layout = frame.Asset(Board).Entries;
  const FrameList<BlackboardValue> values = frame.Allocate(Entries, layout.size());
  // Values are added in layout order, which the lookups by index rely on. Only the type is given,
  // so the words stay zero.
  for (const AIBlackboardEntry& entry : layout) values.Add({entry.Type});
}

}  // namespace tandemere::lockstep
