/*
 * Converts avatar appearances and their components, colours and scalars to and from FlatBuffers
 * tables. The appearance loops over kAppearanceSlots and computes each slot from the part's type,
 * so the enum, that array and the schema must keep one order.
 */
#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

namespace wire = v1::avatar::avatar_appearance;

namespace {

/// The fields of `AppearanceV1` follow the order of `ComponentType`.
constexpr FieldSlot FieldOf(ComponentType type) {
  // Earrings is 14 places after Body, so its slot is VT_BODY plus 14 slot sizes.
  const int index = static_cast<int>(type) - static_cast<int>(ComponentType::Body);
  return static_cast<FieldSlot>(wire::AppearanceV1::VT_BODY + index * sizeof(FieldSlot));
}
// Stops the build if a part is inserted between Body and Earrings on one side only.
static_assert(FieldOf(ComponentType::Earrings) == wire::AppearanceV1::VT_EARRINGS);

constexpr bool IsOptional(ComponentType type) { return type >= ComponentType::Hair; }

}  // namespace

TD_MESSAGE_FIELDS(FBComponentColor, wire::ComponentColor, TD_REQUIRED(ColorKey, VT_COLOR_KEY),
                  TD_FIELD(Color, VT_COLOR));

TD_MESSAGE_FIELDS(FBComponentScalar, wire::ComponentScalar, TD_REQUIRED(ScalarKey, VT_SCALAR_KEY),
                  TD_FIELD(Value, VT_VALUE));

TD_MESSAGE_FIELDS(FBAvatarComponent, wire::AvatarComponent, TD_FIELD(Type, VT_TYPE), TD_FIELD(ModelId, VT_MODEL_ID),
                  TD_FIELD(Colors, VT_COLORS), TD_FIELD(Scalars, VT_SCALARS));

void FBAvatarAppearance::FromFlatBuffer(const TableView& table) {
  for (const auto& [type, member] : kAppearanceSlots) {
    if (IsOptional(type) && !table.Has(FieldOf(type))) {
      // Assigning a fresh component clears what an earlier read left here and still records the
      // type.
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
