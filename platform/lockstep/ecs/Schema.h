#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FramePrinter.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

inline constexpr size_t kMaxComponentSize = 2048;

/// A record that frames store, with its type erased.
struct StateType {
  std::string_view Name;
  size_t Size;
  void (*Construct)(void* place);
  void (*Serialize)(FrameSerializer& serializer, void* record);
  void (*Print)(FramePrinter& printer, const void* record);
};

struct ComponentType : StateType {
  using Callback = void (*)(Frame& frame, EntityRef entity, void* component);

  bool Singleton = false;
  /// The component's own `OnAdded` and `OnRemoved`; null where it has none.
  Callback AddHook = nullptr;
  Callback RemoveHook = nullptr;
  Callback RaiseAdded = nullptr;
  Callback RaiseRemoved = nullptr;
  /// A copy of `base`, or for null a new prototype. Null for a component that can't be authored.
  std::unique_ptr<ComponentPrototype> (*CreatePrototype)(const ComponentPrototype* base) = nullptr;
};

struct GlobalType : StateType {
  /// In the frame's block of globals.
  size_t Offset = 0;
};

struct AssetClass {
  std::string Name;
  int Key = 0;
  bool (*Includes)(const AssetObject* asset) = nullptr;
  /// A copy of `base`, or for null a new asset; null when `base` can't serve. Null for an abstract class.
  std::unique_ptr<AssetObject> (*Create)(const AssetObject* base) = nullptr;
  void (*Load)(AssetObject& asset, const core::Node& node, AssetLoader& loader) = nullptr;
};

/// As the second argument of `Schema::AddComponent`: only code adds this component.
struct NotAuthored;

/// The components, globals and asset classes of one game. Registering a type is what compiles its serializer, printer
/// and loader, so only the files that register types include this header. A type that is added again keeps its place.
class Schema {
 public:
  /// Holds the framework's own types.
  Schema();

  /// The order of registration gives the component type ids, which order snapshots and the materialising of prototypes.
  /// `T` may declare `static constexpr bool kSingleton = true`, and the hooks `void OnAdded(Frame&, EntityRef)` and
  /// `void OnRemoved(Frame&, EntityRef)`, which run before the added signal and after the removed signal.
  template <class T, class Prototype = ComponentPrototypeOf<T>>
  void AddComponent() {
    static_assert(sizeof(T) <= kMaxComponentSize);
    ComponentType type{Describe<T>()};
    if constexpr (requires { T::kSingleton; }) type.Singleton = T::kSingleton;
    if constexpr (requires { &T::OnAdded; }) type.AddHook = CallHook<T, &T::OnAdded>;
    if constexpr (requires { &T::OnRemoved; }) type.RemoveHook = CallHook<T, &T::OnRemoved>;
    type.RaiseAdded = Raise<T, ISignalOnComponentAdded<T>, &ISignalOnComponentAdded<T>::OnAdded>;
    type.RaiseRemoved = Raise<T, ISignalOnComponentRemoved<T>, &ISignalOnComponentRemoved<T>::OnRemoved>;
    if constexpr (!std::is_same_v<Prototype, NotAuthored>) type.CreatePrototype = Make<ComponentPrototype, Prototype>;
    Add(kTypeKey<T>, type);
  }

  /// A record that each frame holds once; see `Frame::Global`.
  template <class T>
  void AddGlobal() {
    Add(kTypeKey<T>, GlobalType{Describe<T>()});
  }

  /// Content names the class as the source does. Add abstract classes too, so that references to them are checked.
  template <class T>
  void AddAsset() {
    AssetClass type{.Name = core::TypeName(typeid(T)), .Key = kTypeKey<T>};
    type.Includes = [](const AssetObject* asset) { return dynamic_cast<const T*>(asset) != nullptr; };
    if constexpr (std::is_default_constructible_v<T> && !std::is_same_v<T, AssetObject>) {
      type.Create = Make<AssetObject, T>;
      type.Load = [](AssetObject& asset, const core::Node& node, AssetLoader& loader) {
        loader.Read(node, static_cast<T&>(asset));
      };
    }
    Add(std::move(type));
  }

  /// By component type id.
  std::span<const ComponentType> Components() const { return components_; }
  /// The component type id for each type key, or -1.
  std::span<const int> ComponentIdsByKey() const { return component_ids_; }
  /// -1 for an unknown name.
  int FindComponent(std::string_view name) const;

  std::span<const GlobalType> Globals() const { return globals_; }
  size_t GlobalsSize() const { return globals_size_; }
  /// Throws for a type that isn't registered.
  size_t GlobalOffset(int key) const;

  const AssetClass* FindAssetClass(std::string_view name) const;
  const AssetClass* FindAssetClass(int key) const;

 private:
  template <Record T>
  static StateType Describe() {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
    static_assert(std::is_same_v<T, typename T::ListedType>, "The type has no field list of its own.");
    return {
        T::kTypeName, sizeof(T), [](void* place) { new (place) T{}; },
        [](FrameSerializer& serializer, void* record) { serializer.Serialize(*static_cast<T*>(record)); },
        [](FramePrinter& printer, const void* record) { printer.Print(T::kTypeName, *static_cast<const T*>(record)); }};
  }

  template <class T, auto hook>
  static void CallHook(Frame& frame, EntityRef entity, void* component) {
    (static_cast<T*>(component)->*hook)(frame, entity);
  }

  template <class T, class Signal, auto method>
  static void Raise(Frame& frame, EntityRef entity, void* component) {
    frame.Notify<Signal>(method, entity, *static_cast<T*>(component));
  }

  template <class Base, class T>
  static std::unique_ptr<Base> Make(const Base* base) {
    if (!base) return std::unique_ptr<Base>(new T);
    if constexpr (std::is_copy_constructible_v<T>) {
      if (typeid(*base) == typeid(T)) return std::unique_ptr<Base>(new T(static_cast<const T&>(*base)));
    }
    return nullptr;
  }

  void Add(int key, const ComponentType& type);
  void Add(int key, GlobalType type);
  void Add(AssetClass type);

  std::vector<ComponentType> components_;
  std::vector<int> component_ids_;
  std::vector<GlobalType> globals_;
  std::vector<int> global_ids_;
  size_t globals_size_ = 0;
  std::vector<AssetClass> asset_classes_;
};

}  // namespace tandemere::lockstep
