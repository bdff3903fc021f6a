#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/di/Container.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

/// A set of the 32 layers that scene objects lie on. Authored as a layer's name, a list of names, or "Everything";
/// a name after "!" is taken out again.
struct LayerMask {
  uint32_t Bits = 0;

  static constexpr LayerMask Everything() { return {~0u}; }
  static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }

  constexpr bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
  constexpr LayerMask operator~() const { return {~Bits}; }
  bool operator==(const LayerMask&) const = default;
};

/// The number of a layer that the content's project.json names. Throws ArgumentError for any other name.
int LayerNamed(std::string_view name);

class Assets;
class Component;
class DataAsset;
class SceneObject;

/// What reading an authored value may need besides its JSON.
struct FieldContext {
  Assets& Content;
  /// The object whose component is being read, which references start from. Null in a data asset.
  SceneObject* Owner = nullptr;
  /// The top objects of the template or scene that is being made: references reach no further.
  std::span<SceneObject* const> Roots;

  SceneObject* FindObject(const core::Node& reference) const;
  Component* FindComponent(const core::Node& reference, bool (*matches)(Component*), const std::type_info& type) const;
  /// An asset by its path, or made from JSON that stands in the path's place.
  std::shared_ptr<void> LoadAsset(const core::Node& value, const std::type_info& type) const;
  std::shared_ptr<DataAsset> LoadDataAsset(const core::Node& value, const std::type_info& type) const;
};

/// Hands out the members of a record's JSON, and refuses those that nobody asked for.
class AuthoredRecord {
 public:
  /// `layers` are JSON objects, of which a later one overrides an earlier one member by member.
  AuthoredRecord(std::span<const core::Node> layers, const FieldContext& context) : Context(context), layers_(layers) {}

  std::optional<core::Node> Take(std::string_view name, bool required = false);
  void RefuseUnknownFields() const;

  const FieldContext& Context;

 private:
  std::span<const core::Node> layers_;
  std::vector<std::string_view> known_;
};

/// What a type's `static void Describe(Fields<Type>&)` declares its authored and injected fields to.
///
/// An authored field can be anything that ReadField is overloaded for. To add a type, overload it beside that type.
template <class T>
class Fields : public di::Dependencies<T> {
 public:
  /// Describe runs twice for a component: once with its JSON, and once with its container.
  Fields(T& object, AuthoredRecord* record, di::Container* container)
      : di::Dependencies<T>(object, container), record_(record) {}

  /// A field that keeps its default when the JSON leaves it out.
  template <class Value, class Owner>
  void Authored(std::string_view name, Value Owner::*field) {
    Read(name, this->object_.*field, false);
  }

  /// A field that the JSON must give.
  template <class Value, class Owner>
  void Required(std::string_view name, Value Owner::*field) {
    Read(name, this->object_.*field, true);
  }

  /// A field that the object reads itself, with `read(object, node, context)`, when the JSON gives it.
  template <class Reader>
  void Custom(std::string_view name, Reader read) {
    if (const auto node = record_ ? record_->Take(name) : std::nullopt) read(this->object_, *node, record_->Context);
  }

  /// Declares the fields of a base class too.
  template <class Base>
  void Inherit() {
    Visit(&Base::Describe, this->object_, record_, this->container_);
  }

  /// Runs a Describe of T or of one of its bases.
  template <class Described>
  static void Visit(void (*describe)(Fields<Described>&), T& object, AuthoredRecord* record, di::Container* container) {
    Fields<Described> fields(object, record, container);
    describe(fields);
  }

 private:
  template <class Value>
  void Read(std::string_view name, Value& value, bool required) {
    if (const auto node = record_ ? record_->Take(name, required) : std::nullopt)
      ReadField(*node, value, record_->Context);
  }

  AuthoredRecord* record_;
};

template <class T>
concept Described = requires {
  &T::Describe;
};

/// [x, y], or one number for both; likewise the longer vectors.
void ReadField(const core::Node& node, Vec2& value, const FieldContext&);
void ReadField(const core::Node& node, Vec3& value, const FieldContext&);
void ReadField(const core::Node& node, Vec4& value, const FieldContext&);
/// Euler angles in degrees.
void ReadField(const core::Node& node, Quat& value, const FieldContext&);
/// "#rrggbb", "#rrggbbaa", a name in the content's palette.json (optionally "name/0.5" with an opacity), or [r, g, b,
/// a].
void ReadField(const core::Node& node, Color& value, const FieldContext& context);
/// [x, y, width, height].
void ReadField(const core::Node& node, Rect& value, const FieldContext&);
/// {"center": [x, y, z], "size": [x, y, z]}.
void ReadField(const core::Node& node, Bounds& value, const FieldContext& context);
void ReadField(const core::Node& node, Curve& value, const FieldContext&);
void ReadField(const core::Node& node, LayerMask& value, const FieldContext&);
void ReadField(const core::Node& node, core::Guid& value, const FieldContext&);
void ReadField(const core::Node& node, core::Node& value, const FieldContext&);

template <class T>
requires(std::is_arithmetic_v<T> || core::NamedEnum<T> ||
         std::is_same_v<T, std::string>) void ReadField(const core::Node& node, T& value, const FieldContext&) {
  value = node.As<T>();
}

/// A record with a Describe of its own.
template <Described T>
void ReadField(const core::Node& node, T& value, const FieldContext& context) {
  AuthoredRecord record({&node, 1}, context);
  Fields<T>::Visit(&T::Describe, value, &record, nullptr);
  record.RefuseUnknownFields();
}

/// An object, or its first component of a type: "." is the owner, and "Name" or "Name/Child" the nearest object of that
/// name, looking below the owner first and then below each of its ancestors.
template <class T>
void ReadField(const core::Node& node, core::Handle<T>& value, const FieldContext& context) {
  if (node.IsNull()) {
    value = nullptr;
  } else if constexpr (std::is_same_v<T, SceneObject>) {
    value = static_cast<T*>(context.FindObject(node));
  } else {
    const auto matches = [](Component* component) { return dynamic_cast<T*>(component) != nullptr; };
    value = static_cast<T*>(context.FindComponent(node, matches, typeid(T)));
  }
}

/// An asset, by its path in the content. A data asset or a template may also be written out in place.
template <class T>
void ReadField(const core::Node& node, std::shared_ptr<T>& value, const FieldContext& context) {
  if (node.IsNull()) {
    value = nullptr;
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    value = std::dynamic_pointer_cast<T>(context.LoadDataAsset(node, typeid(T)));
    if (!value) node.Fail("the asset is of another type");
  } else {
    value = std::static_pointer_cast<T>(context.LoadAsset(node, typeid(T)));
  }
}

template <class T>
void ReadField(const core::Node& node, std::optional<T>& value, const FieldContext& context) {
  value.reset();
  if (!node.IsNull()) ReadField(node, value.emplace(), context);
}

template <class T>
void ReadField(const core::Node& node, std::vector<T>& values, const FieldContext& context) {
  values.clear();
  for (const core::Node& item : node.Items()) ReadField(item, values.emplace_back(), context);
}

template <class T, size_t N>
void ReadField(const core::Node& node, std::array<T, N>& values, const FieldContext& context) {
  if (node.Size() > N) node.Fail("too many items");
  for (size_t i = 0; i < N; ++i) ReadField(node.At(i), values[i], context);
}

/// A JSON object, whose members' names are texts or an enum's names.
template <class Key, class T, class Compare>
void ReadField(const core::Node& node, std::map<Key, T, Compare>& values, const FieldContext& context) {
  values.clear();
  for (const core::Node& member : node.Members()) {
    if constexpr (std::is_enum_v<Key>) {
      const std::optional<Key> key = core::ParseEnum<Key>(member.Key());
      if (!key) member.Fail("not one of " + TableOf(Key{}).AllNames());
      ReadField(member, values[*key], context);
    } else {
      ReadField(member, values[member.Key()], context);
    }
  }
}

}  // namespace tandemere::engine
