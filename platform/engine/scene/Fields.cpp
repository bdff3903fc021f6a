/*
 * Turns authored JSON nodes into typed values, and resolves the references in them to scene
 * objects, components and assets. A describe function asks AuthoredRecord for members by name, and
 * ReadField overloads convert what it finds. Where the JSON alone isn't enough, they turn to
 * FieldContext for the assets, the owning object and the tree roots. RefuseUnknownFields must run
 * after the last Take, since it judges members by the names asked for so far.
 */
#include "platform/engine/scene/Fields.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {
namespace {

using core::Node;

/// Runs `read`, and adds the field's place to whatever error it throws.
template <class Reader>
auto At(const Node& node, Reader read) {
  // Only core::Error gains the place; other exceptions pass through as they are.
  try {
    return read();
  } catch (const core::Error& error) {
    node.Fail(error.what());
  }
}

template <class Vector>
Vector ReadVector(const Node& node) {
  if (node.IsNumber()) return Vector(node.AsFloat());
  if (!node.IsArray() || std::cmp_not_equal(node.Size(), Vector::length()))
    node.Fail(core::Format("expected {0} numbers", Vector::length()));
  Vector vector(0);
  for (int i = 0; i < Vector::length(); ++i) vector[i] = node.At(i).AsFloat();
  return vector;
}

/// The first object at or below `top` that is named `first` and has `rest` below it.
SceneObject* FindPathBelow(SceneObject& top, std::string_view first, std::string_view rest) {
  // A name match whose rest is missing doesn't end the search: for "Arm/Hand", an outer Arm
  // without a Hand is passed over, and an Arm further down can still match.
  if (top.Name() == first) {
    if (SceneObject* found = rest.empty() ? &top : top.Find(rest)) return found;
  }
  for (SceneObject* child : top.Children()) {
    if (SceneObject* found = FindPathBelow(*child, first, rest)) return found;
  }
  return nullptr;
}

Color PaletteColor(const Node& node, Assets& assets) {
  constexpr std::string_view kPalette = "palette.json";
  const auto pieces = core::Split(node.AsText(), '/');
  // A palette name wins over colour text; without the file or the entry, the text itself is
  // parsed.
  const auto entry = assets.Exists(kPalette) ? assets.Json(kPalette).Find(pieces[0]) : std::nullopt;
  const auto color = Color::Parse(entry ? entry->AsText() : pieces[0]);
  const auto opacity = pieces.size() > 1 ? core::ParseNumber(pieces[1]) : 1.0;
  if (!color || !opacity) node.Fail("expected \"#rrggbb\" or a name from the palette");
  // The opacity scales the colour's own alpha, so "/0.5" on an alpha of 0.8 gives 0.4.
  return color->WithAlpha(color->A * static_cast<float>(*opacity));
}

// An item is [time, value], [time, value, slope] or [time, value, in, out]. Slopes left out follow
// the line to the neighbouring key: [0, 0], [2, 4] gives 2 at both ends of that segment.
Curve ReadKeys(const Node& node) {
  const std::vector<Node> items = node.Items();
  std::vector<Curve::Key> keys;
  for (const Node& item : items) {
    Curve::Key key{item.At(0).AsFloat(), item.At(1).AsFloat()};
    // Equal times are refused too, which keeps the slope below from dividing by zero.
    if (!keys.empty() && key.Time <= keys.back().Time) item.Fail("keys must be in order of time");
    if (!keys.empty()) {
      key.InSlope = (key.Value - keys.back().Value) / (key.Time - keys.back().Time);
      // One key is pushed per item, so this index is the previous item; its out slope is replaced
      // only if it was authored without slopes.
      if (items[keys.size() - 1].Size() == 2) keys.back().OutSlope = key.InSlope;
    }
    if (item.Size() > 2) {
      key.InSlope = item.At(2).AsFloat();
      key.OutSlope = item.At(item.Size() - 1).AsFloat();
    }
    keys.push_back(key);
  }
  return Curve(std::move(keys));
}

}  // namespace

// Widens the search from the owner through its ancestors, then to the remaining trees, so the
// nearest match wins. It fails rather than return null.
SceneObject* FieldContext::FindObject(const Node& reference) const {
  const std::string_view path = reference.AsText();
  if (!Owner) reference.Fail("an asset can't refer to a scene object");
  if (path == ".") return Owner;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // The walk stops only at a root, so the owner must be one or lie below one. The root itself is
  // left to the loops below.
  for (SceneObject* scope = Owner; std::ranges::find(Roots, scope) == Roots.end(); scope = scope->Parent()) {
    if (SceneObject* found = FindPathBelow(*scope, first, rest)) return found;
  }
  // The owner's own tree comes before the scene's other trees.
  for (const bool own : {true, false}) {
    for (SceneObject* root : Roots) {
      if (Owner->IsBelow(*root) != own) continue;
      if (SceneObject* found = FindPathBelow(*root, first, rest)) return found;
    }
  }
  reference.Fail(core::Format("there is no object \"{0}\"", path));
}

Component* FieldContext::FindComponent(const Node& reference, bool (*matches)(Component*),
                                       const std::type_info& type) const {
  const auto components = FindObject(reference)->Components();
  const auto match = std::ranges::find_if(components, matches);
  if (match == components.end())
    reference.Fail(core::Format("\"{0}\" has no {1}", reference.AsText(), core::TypeName(type)));
  return *match;
}

// ReadField casts the result statically, so it must already point to an object of `type`.
std::shared_ptr<void> FieldContext::LoadAsset(const Node& value, const std::type_info& type) const {
  if (!value.IsText()) return Content.ReadAsset(value, type);
  return At(value, [&] { return Content.LoadAsset(value.AsText(), type); });
}

std::shared_ptr<DataAsset> FieldContext::LoadDataAsset(const Node& value, const std::type_info& type) const {
  if (!value.IsText()) return Content.ReadDataAsset(value, type, value.Key());
  return At(value, [&] { return Content.LoadDataAsset(value.AsText(), type); });
}

std::optional<Node> AuthoredRecord::Take(std::string_view name, bool required) {
  // Recorded even when no layer has it, so that an absent optional field still counts as known.
  // The view isn't copied: the name must outlive the record.
  known_.push_back(name);
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    if (auto member = layer->Find(name)) return member;
  }
  if (required) layers_.back().Fail(core::Format("\"{0}\" is missing", name));
  return std::nullopt;
}

void AuthoredRecord::RefuseUnknownFields() const {
  // Each layer is checked, so an unknown member fails even in a layer that later ones override.
  for (const Node& layer : layers_) {
    for (const Node& member : layer.Members()) {
      if (std::ranges::find(known_, member.Key()) != known_.end()) continue;
      member.Fail("unknown field; there are " +
                  core::Join(std::vector<std::string>(known_.begin(), known_.end()), ", "));
    }
  }
}

void ReadField(const Node& node, Vec2& value, const FieldContext&) { value = ReadVector<Vec2>(node); }
void ReadField(const Node& node, Vec3& value, const FieldContext&) { value = ReadVector<Vec3>(node); }
void ReadField(const Node& node, Vec4& value, const FieldContext&) { value = ReadVector<Vec4>(node); }
void ReadField(const Node& node, Quat& value, const FieldContext&) { value = Euler(ReadVector<Vec3>(node)); }
void ReadField(const Node& node, Node& value, const FieldContext&) { value = node; }

void ReadField(const Node& node, Color& value, const FieldContext& context) {
  value = node.IsText() ? PaletteColor(node, context.Content) : Color::FromVec4(ReadVector<Vec4>(node));
}

void ReadField(const Node& node, Rect& value, const FieldContext&) {
  const Vec4 numbers = ReadVector<Vec4>(node);
  value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ReadField(const Node& node, Bounds& value, const FieldContext&) {
  node.AllowOnly({"center", "size"});
  // The authored size is the full extent, but half of it is stored: [2, 4, 6] becomes (1, 2, 3).
  value = {node.Has("center") ? ReadVector<Vec3>(node["center"]) : kZero, ReadVector<Vec3>(node["size"]) * 0.5f};
}

void ReadField(const Node& node, Curve& value, const FieldContext&) {
  if (node.IsNumber()) {
    value = Curve::Constant(node.AsFloat());
  } else if (node.IsArray()) {
    value = ReadKeys(node);
  } else if (node.AsText() == "linear") {
    value = Curve::Linear(0, 0, 1, 1);
  } else if (node.AsText() == "smooth") {
    value = Curve::EaseInOut(0, 0, 1, 1);
  } else {
    node.Fail("expected a number, \"linear\", \"smooth\" or a list of keys");
  }
}

void ReadField(const Node& node, LayerMask& value, const FieldContext&) {
  // Items apply in order to an empty set, so ["Everything", "!Water"] leaves out Water, while the
  // reverse order gives all 32 layers and "!Water" alone gives none.
  value = {};
  for (const Node& item : node.IsArray() ? node.Items() : std::vector{node}) {
    const std::string_view text = item.AsText();
    const bool excluded = text.starts_with('!');
    const std::string_view name = text.substr(excluded ? 1 : 0);
    const LayerMask named =
        name == "Everything" ? LayerMask::Everything() : LayerMask::Of(At(item, [&] { return LayerNamed(name); }));
    value = excluded ? value & ~named : value | named;
  }
}

void ReadField(const Node& node, core::Guid& value, const FieldContext&) {
  const auto guid = core::Guid::TryParse(node.AsText());
  if (!guid) node.Fail("expected a GUID");
  value = *guid;
}

}  // namespace tandemere::engine
