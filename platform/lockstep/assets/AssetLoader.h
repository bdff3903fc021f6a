#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/FixedString.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

class EntityPrototype;
class Frame;

/// What a component prototype knows about the entity that it is helping to build.
struct PrototypeMaterializationContext {
  EntityRef Entity;
  const EntityPrototype& Prototype;
  int ComponentTypeId;
  /// The entity for each map entity id, from 1; empty except while the map is being created.
  std::span<const EntityRef> MapEntities;

  /// None for an id of 0 or below; none and an error line for one that the map doesn't have.
  EntityRef FindMapEntity(int id) const;
};

/// The authored fields of a record that get their value only in a frame: links to map entities, and collections.
class LateFields {
 public:
  using Filler = std::function<void(Frame& frame, const PrototypeMaterializationContext& context, void* field)>;

  /// `offset` counts bytes from the start of the record. It replaces what a base prototype said about that field.
  void Set(size_t offset, Filler filler) { fillers_[offset] = std::move(filler); }
  void Fill(Frame& frame, const PrototypeMaterializationContext& context, void* record) const;

 private:
  std::map<size_t, Filler> fillers_;
};

class FPCurve;
class Schema;
struct AssetClass;
struct AssetFile;
template <class T>
struct Authored;

/// Reads authored JSON into assets, records and single values; docs/lockstep.md lists the forms. Reading is an overlay:
/// what the JSON doesn't mention keeps the value it had, which gives both defaults and inheritance.
class AssetLoader {
 public:
  /// Reads a value of any authorable type. A type's own `void Load(const Node&, AssetLoader&)` comes first.
  template <class T>
  void Read(const core::Node& node, T& value) {
    if constexpr (requires { value.Load(node, *this); }) {
      value.Load(node, *this);
    } else if constexpr (Record<T>) {
      ReadFields(node, value);
    } else if constexpr (std::is_base_of_v<AssetObject, T>) {
      AllowOnly(node, {});
    } else if constexpr (core::NamedEnum<T>) {
      value = static_cast<T>(ReadEnum(node, TableOf(value)));
    } else if constexpr (std::is_enum_v<T>) {
      value = static_cast<T>(node.As<std::underlying_type_t<T>>());
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>) {
      value = node.As<T>();
    } else {
      ReadValue(node, value);
    }
  }

  /// Reads the member `key` of an object, if it is there.
  template <class T>
  void Read(const core::Node& object, std::string_view key, T& value) {
    if (const std::optional<core::Node> member = object.Find(key)) Read(*member, value);
  }

  /// Reads a record's authored fields and refuses any other member: what a record without a `Load` gets.
  template <Record T>
  void ReadFields(const core::Node& object, T& record) {
    if constexpr (requires { T::kAuthoredList; }) {
      record.VisitAuthored([&](auto&... fields) { this->ReadListed(object, T::kAuthoredList, fields...); });
    } else {
      record.VisitFields([&](auto&... fields) { this->ReadListed(object, T::kFieldList, fields...); });
    }
  }

  /// Reads a record that will be copied into frames.
  template <class T>
  void Read(const core::Node& node, Authored<T>& authored) {
    const LateTarget outer = std::exchange(late_, {&authored.Late, &authored.Value, sizeof(T)});
    Read(node, authored.Value);
    late_ = outer;
  }

  /// Refuses an object with a member that is neither in `keys` nor part of an asset's heading.
  void AllowOnly(const core::Node& object, std::initializer_list<std::string_view> keys) const;
  const lockstep::Schema& Schema() const;

 private:
  friend class AssetDatabase;

  /// An asset at the top of a file. It is loaded in its turn, or earlier if another one names it as its base.
  struct Source {
    std::string File;
    core::Node Node;
    bool Started = false;
  };

  /// Checked once every asset is there.
  struct Reference {
    core::Node Node;
    AssetGuid Guid;
    int ClassKey;
  };

  /// The record being read into an `Authored`.
  struct LateTarget {
    LateFields* Fields = nullptr;
    const void* Start = nullptr;
    size_t Size = 0;
  };

  struct Field {
    void* Value;
    void (*Read)(AssetLoader& loader, const core::Node& node, void* value);
  };

  explicit AssetLoader(AssetDatabase& database) : database_(database) {}

  void LoadAll(std::span<const AssetFile> files);
  void AddSource(const std::string& file, std::string path, const core::Node& node);
  void LoadSource(const std::string& path, Source& source);
  const AssetObject& LoadBase(const core::Node& reference);
  const AssetClass& ClassOf(const core::Node& node, const AssetObject* base, const AssetClass* implied) const;
  AssetGuid LoadAsset(std::string path, const core::Node& node, const AssetClass* implied);
  void CheckReferences() const;
  void RunLoadHooks();
  std::string ResolvePath(const core::Node& reference) const;
  AssetGuid ReadReference(const core::Node& node, int classKey);
  void SetLate(const core::Node& node, const void* field, LateFields::Filler filler);

  template <class T>
  static void ReadErased(AssetLoader& loader, const core::Node& node, void* value) {
    loader.Read(node, *static_cast<T*>(value));
  }
  template <class... Values>
  void ReadListed(const core::Node& object, std::string_view names, Values&... values) {
    ReadMembers(object, names, {Field{&values, ReadErased<Values>}...});
  }
  void ReadMembers(const core::Node& object, std::string_view names, std::initializer_list<Field> fields);

  static int64_t ReadEnum(const core::Node& node, const core::EnumTable& table);
  static size_t FittingLength(const core::Node& array, size_t capacity);
  static void LogTrimmed(const core::Node& text, size_t bytes);

  void ReadValue(const core::Node& node, AssetGuid& value);
  void ReadValue(const core::Node& node, EntityRef& value);
  static void ReadValue(const core::Node& node, Bool32& value);
  static void ReadValue(const core::Node& node, Button& value);
  static void ReadValue(const core::Node& node, ColorRGBA& value);
  static void ReadValue(const core::Node& node, FP& value);
  static void ReadValue(const core::Node& node, FPBounds3& value);
  static void ReadValue(const core::Node& node, FPCurve& value);
  static void ReadValue(const core::Node& node, FPQuaternion& value);
  static void ReadValue(const core::Node& node, FPVector2& value);
  static void ReadValue(const core::Node& node, FPVector3& value);
  static void ReadValue(const core::Node& node, LayerMask& value);
  static void ReadValue(const core::Node& node, PlayerRef& value);

  template <class T>
  void ReadValue(const core::Node& node, AssetRef<T>& ref) {
    ref.Id = ReadReference(node, kTypeKey<T>);
  }

  template <size_t N>
  void ReadValue(const core::Node& node, FixedString<N>& value) {
    const std::string_view text = node.IsNull() ? std::string_view() : node.AsText();
    if (!FixedString<N>::Fits(text)) LogTrimmed(node, N);
    value = FixedString<N>::Trimmed(text);
  }

  template <class T, size_t N>
  void ReadValue(const core::Node& node, std::array<T, N>& values) {
    values = {};
    for (size_t index = 0, count = FittingLength(node, N); index < count; ++index) Read(node.At(index), values[index]);
  }

  template <class T>
  void ReadValue(const core::Node& node, std::vector<T>& values) {
    values.clear();
    for (const core::Node& item : node.Items()) {
      T value{};
      Read(item, value);
      values.push_back(std::move(value));
    }
  }

  template <class T>
  void ReadValue(const core::Node& node, std::optional<T>& value) {
    if (node.IsNull()) return value.reset();
    Read(node, value ? *value : value.emplace());
  }

  template <class Collection>
  void ReadValue(const core::Node& node, FrameHeapRef<Collection>& ref) {
    std::vector<Authored<typename Collection::Element>> elements;
    ReadValue(node, elements);
    SetLate(node, &ref, [elements](Frame& frame, const PrototypeMaterializationContext& context, void* field) {
      if (elements.empty()) return;
      const Collection collection = frame.Allocate(*static_cast<FrameHeapRef<Collection>*>(field), elements.size());
      for (const auto& element : elements) collection.Add(element.Materialize(frame, context));
    });
  }

  AssetDatabase& database_;
  /// By path.
  std::map<std::string, Source> sources_;
  /// Where each loaded asset was authored, in the database's order.
  std::vector<core::Node> origins_;
  std::vector<Reference> references_;
  /// The file being read, and how many assets without a name it has had so far.
  std::string file_;
  std::map<std::string, int> unnamed_counts_;
  LateTarget late_;
};

/// A record as authored, ready to be copied into frames.
template <class T>
struct Authored {
  T Value{};
  LateFields Late;

  T Materialize(Frame& frame, const PrototypeMaterializationContext& context) const {
    T result = Value;
    Late.Fill(frame, context, &result);
    return result;
  }
};

/// The authored initial value of one component.
class ComponentPrototype {
 public:
  ComponentPrototype() = default;
  ComponentPrototype(const ComponentPrototype&) = default;
  ComponentPrototype& operator=(const ComponentPrototype&) = delete;
  virtual ~ComponentPrototype() = default;

  /// May run again on a copy, to lay a derived prototype's fields over its base's.
  virtual void Load(const core::Node& node, AssetLoader& loader) = 0;
  /// Sets the component on the context's entity.
  virtual ComponentResult AddToEntity(Frame& frame, const PrototypeMaterializationContext& context) const = 0;
};

/// The prototype that a component gets by default: its authored fields, copied. Derive from it to complete the entity
/// in `MaterializeUser`, or to read another authored form in `Load`, and name the class in `Schema::AddComponent`.
template <class T>
class ComponentPrototypeOf : public ComponentPrototype {
 public:
  void Load(const core::Node& node, AssetLoader& loader) override { loader.Read(node, authored_); }

  ComponentResult AddToEntity(Frame& frame, const PrototypeMaterializationContext& context) const final {
    T component = authored_.Materialize(frame, context);
    MaterializeUser(frame, component, context);
    return frame.Set(context.Entity, component);
  }

 protected:
  /// Runs before the component is set on the entity, which has those of lower type ids by then.
  virtual void MaterializeUser(Frame&, T& /*result*/, const PrototypeMaterializationContext&) const {}

  Authored<T> authored_;
};

/// The components that an entity starts with. In content: `"Components": {"Transform3D": {...}, ...}`; over a base,
/// each entry overrides single fields, and null takes the component away.
class EntityPrototype final : public AssetObject {
 public:
  void Load(const core::Node& node, AssetLoader& loader);

  bool Has(int component_type_id) const { return components_.contains(component_type_id); }

  /// Sets the components on `entity`, in the order of their type ids.
  void Materialize(Frame& frame, EntityRef entity, std::span<const EntityRef> mapEntities = {}) const;

 private:
  /// By component type id; shared with the prototypes that are based on this one.
  std::map<int, std::shared_ptr<const ComponentPrototype>> components_;
};

}  // namespace tandemere::lockstep
