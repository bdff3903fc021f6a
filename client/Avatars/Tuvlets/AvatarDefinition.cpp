/*
 * Holds an avatar's look as three keyed lists, of models, colours and numbers, and converts it to
 * and from host messages and JSON. Setters go through Set and lookups through Find, so a key
 * occurs once per list when entries are added this way. Host data passes through Absorb, which
 * bounds colours and numbers before storing them. Merge lays one look over another, and Diff
 * extracts what a second look adds or changes.
 */
#include "client/Avatars/Tuvlets/AvatarDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/Prelude.h"
#include "platform/core/Text.h"

namespace tandemere::client {
namespace {

using ModelProperty = AvatarDefinition::TuvletModelProperty;

// The middle of the 0 to 1 range that FromHost enforces.
constexpr float kMissingFloat = 0.5f;

/// The order in which an appearance is read, which decides whose colour wins when two parts carry the same key.
constexpr std::array kReadingOrder{
    &FBAvatarAppearance::Beard,   &FBAvatarAppearance::Body,           &FBAvatarAppearance::Earrings,
    &FBAvatarAppearance::Ears,    &FBAvatarAppearance::Eyebrows,       &FBAvatarAppearance::Eyes,
    &FBAvatarAppearance::Glasses, &FBAvatarAppearance::Gloves,         &FBAvatarAppearance::Hair,
    &FBAvatarAppearance::Hat,     &FBAvatarAppearance::Mouth,          &FBAvatarAppearance::Nose,
    &FBAvatarAppearance::Shoes,   &FBAvatarAppearance::ClothingBottom, &FBAvatarAppearance::ClothingTop};

/// The entry under a key in one of the three lists, or null.
template <class Properties>
auto* Find(Properties& properties, std::string_view key) {
  // The binding takes any property type with exactly two members, key first. Adding a third member
  // to one of them stops this from compiling.
  const auto found = std::ranges::find_if(properties, [key](const auto& property) {
    const auto& [id, value] = property;
    return id == key;
  });
  return found == properties.end() ? nullptr : &*found;
}

// An existing key is replaced where it stands and a new one goes to the end, so entries keep the
// order of their first insertion, which ToString and Diff then follow.
template <class Property, class Value>
void Set(std::vector<Property>& properties, std::string_view key, Value value) {
  Property entry{std::string(key), std::move(value)};
  if (Property* existing = Find(properties, key)) {
    *existing = std::move(entry);
  } else {
    properties.push_back(std::move(entry));
  }
}

bool AreAlike(const Color& a, const Color& b) {
  const Vec4 difference = (a - b).ToVec4();
  // The squared distance is compared, so the limit is about 0.00001 in distance, alpha included. A
  // single step of 1/255 in one channel gives about 0.000015 squared, far above the limit, and
  // counts as a change.
  return glm::dot(difference, difference) < 9.99999944e-11f;
}

bool AreAlike(float a, float b) {
  // The tolerance scales with the larger number: near 0.5 it is 0.0000005. For two zeros it would
  // be 0, and the strict comparison would call them different, so the tiny floor on the next line
  // is needed.
  const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

/// A host's channel or number, kept within the 0 to 1 that everything after assumes: NaN gives 0, and values out of
/// range saturate, as they do on the way to integers.
float FromHost(float value) {
  // NaN is the one value unequal to itself. It has to be caught here because clamp's comparisons
  // are false for it and would let it through.
  if (value != value) return 0;
  return std::clamp(value, 0.0f, 1.0f);
}

/// Appearances enter the client only here, for the user cache, the snapshot and the editor alike.
void Absorb(AvatarDefinition& definition, const FBAvatarComponent& component) {
  // A component without an ID still gets an entry for its category, so HasModel is true for it
  // afterwards. Colours and numbers without a key share the empty key, where the last one wins.
  definition.SetModel(EnumName(component.Type), component.ModelId.value_or(FBID()).Value);
  for (const auto& [key, color] : component.Colors) {
    definition.SetColor(key.value_or(""), {FromHost(color.R), FromHost(color.G), FromHost(color.B), FromHost(color.A)});
  }
  for (const auto& [key, value] : component.Scalars) definition.SetFloat(key.value_or(""), FromHost(value));
}

std::string ToJson(const ModelProperty& model) {
  // A null model and an empty ID are written differently, as null and as empty quotes, and
  // FromJSON keeps them apart again.
  const std::string id = model.ModelID ? QuoteJson(*model.ModelID) : "null";
  return Format(R"({{"CategoryID": {0}, "ModelID": {1}}})", QuoteJson(model.CategoryID), id);
}

std::string ToJson(const TDColorProperty& color) {
  const auto [r, g, b, a] = color.Value;
  return Format(R"({{"ColorID": {0}, "Value": {{"r": {1}, "g": {2}, "b": {3}, "a": {4}}}}})", QuoteJson(color.ColorID),
                r, g, b, a);
}

std::string ToJson(const TDFloatProperty& number) {
  return Format(R"({{"FloatID": {0}, "Value": {1}}})", QuoteJson(number.FloatID), number.Value);
}

template <class Property>
std::string ToJson(const std::vector<Property>& properties) {
  std::vector<std::string> lines;
  lines.reserve(properties.size());
  for (const Property& property : properties) lines.push_back(ToJson(property));
  return lines.empty() ? "[]" : "[\n    " + Join(lines, ",\n    ") + "\n  ]";
}

std::vector<Node> ItemsOf(const Node& json, std::string_view key) {
  // An absent list reads as empty, so a text with just "Models" still loads.
  return json.Has(key) ? json[key].Items() : std::vector<Node>();
}

}  // namespace

void AvatarDefinition::SetModel(std::string_view category_id, std::optional<std::string> model_id) {
  Set(Models, category_id, std::move(model_id));
}

bool AvatarDefinition::HasModel(std::string_view category_id) const { return Find(Models, category_id) != nullptr; }

// Null can mean no entry or an entry without a model. Callers that must tell these apart ask
// HasModel as well.
std::optional<std::string> AvatarDefinition::GetModel(std::string_view category_id) const {
  const ModelProperty* model = Find(Models, category_id);
  return model ? model->ModelID : std::nullopt;
}

void AvatarDefinition::SetColor(std::string_view color_id, const Color& value) { Set(Colors, color_id, value); }

bool AvatarDefinition::HasColor(std::string_view color_id) const { return Find(Colors, color_id) != nullptr; }

Color AvatarDefinition::GetColor(std::string_view color_id) const {
  const TDColorProperty* color = Find(Colors, color_id);
  return color ? color->Value : kClear;
}

void AvatarDefinition::SetFloat(std::string_view float_id, float value) { Set(Floats, float_id, value); }

bool AvatarDefinition::HasFloat(std::string_view float_id) const { return Find(Floats, float_id) != nullptr; }

float AvatarDefinition::GetFloat(std::string_view float_id) const {
  const TDFloatProperty* number = Find(Floats, float_id);
  return number ? number->Value : kMissingFloat;
}

AvatarDefinition AvatarDefinition::Merge(AvatarDefinition base_avatar, const AvatarDefinition& custom_avatar,
                                         bool allow_erase) {
  for (const ModelProperty& model : custom_avatar.Models) {
    // If the base wears a hat and the custom look has an empty one, the hat stays unless
    // allow_erase is set. If the base has no Hat entry, the empty one is added either way. Colours
    // and numbers have no such guard, and the custom ones win.
    const bool would_erase = model.IsEmpty() && base_avatar.HasModel(model.CategoryID);
    if (allow_erase || !would_erase) base_avatar.SetModel(model.CategoryID, model.ModelID);
  }
  for (const auto& [id, color] : custom_avatar.Colors) base_avatar.SetColor(id, color);
  for (const auto& [id, number] : custom_avatar.Floats) base_avatar.SetFloat(id, number);
  return base_avatar;
}

// Entries found only in the first avatar are not reported, so merging the result onto it does not
// remove them. The Has checks matter because the getters have defaults: if only the second avatar
// lists Height, at 0.5, comparing values alone would match the default of 0.5 and lose the entry.
AvatarDefinition AvatarDefinition::Diff(const AvatarDefinition& avatar_one, const AvatarDefinition& avatar_two) {
  AvatarDefinition diff;
  for (const auto& [category, model] : avatar_two.Models) {
    if (!avatar_one.HasModel(category) || avatar_one.GetModel(category) != model) diff.SetModel(category, model);
  }
  for (const auto& [id, color] : avatar_two.Colors) {
    if (!avatar_one.HasColor(id) || !AreAlike(avatar_one.GetColor(id), color)) diff.SetColor(id, color);
  }
  for (const auto& [id, number] : avatar_two.Floats) {
    if (!avatar_one.HasFloat(id) || !AreAlike(avatar_one.GetFloat(id), number)) diff.SetFloat(id, number);
  }
  return diff;
}

std::string AvatarDefinition::ToString() const {
  return Format("{{\n  \"Models\": {0},\n  \"Colors\": {1},\n  \"Floats\": {2}\n}}", ToJson(Models), ToJson(Colors),
                ToJson(Floats));
}

AvatarDefinition AvatarDefinition::FromJSON(std::string_view text) {
  const Node json = Node::Parse(text, "avatar definition");
  AvatarDefinition definition;
  for (const Node& model : ItemsOf(json, "Models")) {
    const Node id = model["ModelID"];
    definition.SetModel(model["CategoryID"].AsText(), id.IsNull() ? std::nullopt : std::optional(id.AsText()));
  }
  for (const Node& color : ItemsOf(json, "Colors")) {
    const Node value = color["Value"];
    definition.SetColor(color["ColorID"].AsText(),
                        {value["r"].AsFloat(), value["g"].AsFloat(), value["b"].AsFloat(), value["a"].AsFloat()});
  }
  for (const Node& number : ItemsOf(json, "Floats")) {
    definition.SetFloat(number["FloatID"].AsText(), number["Value"].AsFloat());
  }
  return definition;
}

AvatarDefinition AvatarDefinition::FromFBAvatarAppearance(const FBAvatarAppearance& appearance) {
  AvatarDefinition definition;
  // Body comes second, so a colour key it shares with a later slot such as Hair ends up with the
  // later slot's value, at the position where it was first added.
  for (const auto slot : kReadingOrder) Absorb(definition, appearance.*slot);
  return definition;
}

AvatarDefinition AvatarDefinition::FromFBAvatarComponents(std::span<const FBAvatarComponent> components) {
  AvatarDefinition definition;
  for (const FBAvatarComponent& component : components) Absorb(definition, component);
  return definition;
}

FBAvatarAppearance AvatarDefinition::ToFBAvatarAppearance(const AvatarDefinition& definition) {
  FBAvatarAppearance appearance;
  // Slots whose type has no model entry keep their default component. This loop assigns whole
  // components, so colours and numbers are added to Body afterwards; added earlier, they would be
  // lost if Body itself were assigned.
  for (const auto& [type, slot] : kAppearanceSlots) {
    const ModelProperty* model = Find(definition.Models, EnumName(type));
    if (model) appearance.*slot = {.Type = type, .ModelId = FBID(model->ModelID)};
  }
  // Colours are stored without the part they came from, so they all travel on Body. Reading the
  // appearance back finds them by key, whichever slot carries them.
  for (const auto& [id, color] : definition.Colors) {
    appearance.Body.Colors.push_back({id, {color.R, color.G, color.B, color.A}});
  }
  for (const auto& [id, number] : definition.Floats) appearance.Body.Scalars.push_back({id, number});
  return appearance;
}

}  // namespace tandemere::client
