/*
 * Reads an authored avatar from JSON through the definition's own setters.
 */
#include "client/Avatars/Tuvlets/AvatarTemplate.h"

namespace tandemere::client {
namespace {

// A missing section counts as an empty one, so each of the three may be left out.
std::vector<Node> MembersOf(const Node& json, std::string_view key) {
  return json.Has(key) ? json[key].Members() : std::vector<Node>();
}

}  // namespace

void ReadField(const Node& node, AvatarDefinition& definition, const FieldContext& context) {
  node.AllowOnly({"Models", "Colors", "Floats"});
  // Entries from an earlier read would otherwise remain beside the new ones.
  definition = {};
  for (const Node& model : MembersOf(node, "Models")) definition.SetModel(model.Key(), model.AsText());
  for (const Node& member : MembersOf(node, "Colors")) {
    Color color;
    engine::ReadField(member, color, context);
    definition.SetColor(member.Key(), color);
  }
  for (const Node& number : MembersOf(node, "Floats")) definition.SetFloat(number.Key(), number.AsFloat());
}

}  // namespace tandemere::client
