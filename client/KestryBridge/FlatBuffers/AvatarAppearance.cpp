#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar::avatar_appearance;

namespace {

/// The fields of `AppearanceV1` follow the order of `ComponentType`.
constexpr FieldSlot FieldOf(ComponentType type) {
  const int index = static_cast<int>(type) - static_cast<int>(ComponentType::Body);
  return static_cast<FieldSlot>(wire::AppearanceV1::VT_BODY + index * sizeof(FieldSlot));
}
static_assert(FieldOf(ComponentType::Earrings) == wire::AppearanceV1::VT_EARRINGS);

constexpr bool IsOptional(ComponentType type) { return type >= ComponentType::Hair; }

}  // namespace

void FBComponentColor::FromFlatBuffer(const TableView& table) {
  using Wire = wire::ComponentColor;
  table.Read(Wire::VT_COLOR_KEY, ColorKey);
  table.Read(Wire::VT_COLOR, Color);
}

void FBComponentColor::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::ComponentColor;
  table.WriteRequired(Wire::VT_COLOR_KEY, ColorKey);
  table.Write(Wire::VT_COLOR, Color);
}

void FBComponentScalar::FromFlatBuffer(const TableView& table) {
  using Wire = wire::ComponentScalar;
  table.Read(Wire::VT_SCALAR_KEY, ScalarKey);
  table.Read(Wire::VT_VALUE, Value);
}

void FBComponentScalar::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::ComponentScalar;
  table.WriteRequired(Wire::VT_SCALAR_KEY, ScalarKey);
  table.Write(Wire::VT_VALUE, Value);
}

void FBAvatarComponent::FromFlatBuffer(const TableView& table) {
  using Wire = wire::AvatarComponent;
  table.Read(Wire::VT_TYPE, Type);
  table.Read(Wire::VT_MODEL_ID, ModelId);
  table.Read(Wire::VT_COLORS, Colors);
  table.Read(Wire::VT_SCALARS, Scalars);
}

void FBAvatarComponent::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::AvatarComponent;
  table.Write(Wire::VT_TYPE, Type);
  table.Write(Wire::VT_MODEL_ID, ModelId);
  table.Write(Wire::VT_COLORS, Colors);
  table.Write(Wire::VT_SCALARS, Scalars);
}

void FBAvatarAppearance::FromFlatBuffer(const TableView& table) {
  for (const auto& [type, member] : kAppearanceSlots) {
    if (IsOptional(type) && !table.Has(FieldOf(type))) {
      this->*member = FBAvatarComponent{.Type = type};
    } else {
      table.Read(FieldOf(type), this->*member);
    }
  }
}

void FBAvatarAppearance::ToFlatBuffer(TableWriter& table) const {
  for (const auto& [type, member] : kAppearanceSlots) table.Write(FieldOf(type), this->*member);
}

}  // namespace tandemere::client
