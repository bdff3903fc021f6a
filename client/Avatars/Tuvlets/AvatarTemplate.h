#pragma once

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"

namespace tandemere::client {

/// Reads `{"Models": {"Hair": "hair_bob"}, "Colors": {"Hair": "cocoa"}, "Floats": {"Size": 0.5}}`, keeping the order.
void ReadField(const Node& node, AvatarDefinition& definition, const FieldContext& context);

/// An authored avatar.
struct AvatarTemplate final : DataAsset {
  static void Describe(Fields<AvatarTemplate>& fields) {
    fields.Required("avatarDefinition", &AvatarTemplate::Definition);
  }

  AvatarDefinition Definition;
};

}  // namespace tandemere::client
