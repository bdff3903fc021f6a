#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Handle.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Component.h"

namespace tandemere::engine {

class Scene;

/// Which pose an object keeps when it is given another parent.
enum class KeepPose : uint8_t { World, Local };

/// Whether a search also looks at inactive objects.
enum class Search : uint8_t { ActiveOnly, IncludeInactive };

/// A named node of a scene with a pose, children and components. Its parent or its scene owns it; keep it in a Handle.
class SceneObject final : public core::Trackable {
 public:
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "Root/Child/This".
  std::string Path() const;
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = static_cast<uint8_t>(layer); }
  void SetLayerRecursively(int layer);

  /// Its own switch.
  bool IsSwitchedOn() const { return switched_on_; }
  /// Whether it and all its ancestors are switched on.
  bool IsActive() const { return active_; }
  /// The components' create, enable and disable hooks run inside this call.
  void SetActive(bool active);

  // Hierarchy.

  SceneObject* Parent() const { return parent_; }
  /// Not valid across changes to the hierarchy.
  std::span<SceneObject* const> Children() const { return children_; }
  /// Throws OutOfRangeError.
  SceneObject& Child(size_t index) const;
  /// Moves it below `parent` and into that one's scene; null makes it a top object of its own scene.
  void SetParent(SceneObject* parent, KeepPose keep = KeepPose::World);
  /// Makes it a top object of a scene, such as the one that outlives all others.
  void MoveToScene(Scene& scene);
  /// True for the object itself too.
  bool IsBelow(const SceneObject& ancestor) const;
  /// A new, empty and active child on the same layer.
  SceneObject& AddChild(std::string name);
  /// By a path of names, "Child/Grandchild".
  SceneObject* Find(std::string_view path) const;
  /// The first of that name at any depth, itself included.
  SceneObject* FindBelow(std::string_view name);

  // Pose. World values are cached, so reading them is cheap.

  const Vec3& LocalPosition() const { return local_position_; }
  const Quat& LocalRotation() const { return local_rotation_; }
  const Vec3& LocalScale() const { return local_scale_; }
  void SetLocalPosition(Vec3 position) { SetLocalPose(position, local_rotation_, local_scale_); }
  void SetLocalRotation(Quat rotation) { SetLocalPose(local_position_, rotation, local_scale_); }
  void SetLocalScale(Vec3 scale) { SetLocalPose(local_position_, local_rotation_, scale); }
  void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    local_position_ = position;
    local_rotation_ = rotation;
    local_scale_ = scale;
    if (!world_stale_) MarkWorldStale();
  }

  const Mat4& LocalToWorld() const {
    if (world_stale_) UpdateWorld();
    return world_;
  }
  Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
  Quat Rotation() const;
  /// Exact unless a rotated object lies below an unevenly scaled one.
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 ToWorld(Vec3 local_point) const { return TransformPoint(LocalToWorld(), local_point); }
  Vec3 ToLocal(Vec3 world_point) const;

  // Components. The searches match base classes and interfaces too.

  /// Adds a component; it is injected and, on an active object, created and enabled before this returns.
  template <class T>
  T& Add() {
    return static_cast<T&>(Add(ComponentTypeOf<T>(), nullptr));
  }
  /// The same, with `set_up(component)` called ahead of the first hook.
  template <class T, class SetUp>
  T& Add(SetUp set_up) {
    return static_cast<T&>(Add(ComponentTypeOf<T>(), [&](Component& added) { set_up(static_cast<T&>(added)); }));
  }
  Component& Add(const ComponentType& type, const std::function<void(Component&)>& set_up);
  std::span<Component* const> Components() const { return components_; }

  template <class T>
  T* Get() const {
    for (Component* component : components_) {
      if (T* match = As<T>(component)) return match;
    }
    return nullptr;
  }
  /// Throws when there is none.
  template <class T>
  T& Require() const {
    if (T* match = Get<T>()) return *match;
    ThrowMissingComponent(typeid(T));
  }
  /// On itself or the nearest ancestor.
  template <class T>
  T* GetInParents() const {
    T* match = Get<T>();
    return match || !parent_ ? match : parent_->GetInParents<T>();
  }
  /// On itself or below it, depth first. ActiveOnly skips descendants that are switched off.
  template <class T>
  T* GetInChildren(Search search = Search::ActiveOnly) const {
    T* match = Get<T>();
    for (size_t i = 0; !match && i < children_.size(); ++i) {
      if (children_[i]->IsSearched(search)) match = children_[i]->GetInChildren<T>(search);
    }
    return match;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
    std::vector<T*> matches;
    for (Component* component : ComponentsBelow(search)) {
      if (T* match = As<T>(component)) matches.push_back(match);
    }
    return matches;
  }

  /// Destroys it with everything below it, after this frame's hooks and before the frame is drawn.
  void Destroy();
  /// The hooks run and handles empty inside this call; the memory stays until the frame has ended.
  void DestroyNow();

 private:
  friend class Component;
  friend class Engine;

  /// Nothing derives from a final class, so its type alone decides, which is far quicker than a search of the
  /// hierarchy: layout asks every rectangle's parents for theirs in every frame.
  template <class T>
  static T* As(Component* component) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
      return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  friend class ObjectBuilder;
  friend class Scene;
  friend class Scenes;

  SceneObject(Scene& scene, SceneObject* parent, std::string name);
  std::vector<SceneObject*>& Siblings() const;
  void Attach(Scene& scene, SceneObject* parent, KeepPose keep);
  void AdoptScene(Scene& scene);
  bool IsSearched(Search search) const { return switched_on_ || search == Search::IncludeInactive; }
  std::vector<Component*> ComponentsBelow(Search search) const;
  void CollectComponents(Search search, std::vector<Component*>& components) const;
  void RefreshActive();
  void PropagateActive(std::vector<Component*>& affected);
  void MarkWorldStale();
  void UpdateWorld() const;
  void MarkDestroying();
  void Expire();
  [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;

  mutable Mat4 world_{1};
  Quat local_rotation_ = kIdentity;
  Vec3 local_position_{0};
  Vec3 local_scale_{1};
  /// When set, it is set on all descendants too.
  mutable bool world_stale_ = true;
  bool switched_on_ = true;
  bool active_ = false;
  /// Set while a template or scene is being made: nothing is injected and no hook runs until all of it exists.
  bool building_ = false;
  bool destroying_ = false;
  uint8_t layer_ = 0;
  Scene* scene_;
  SceneObject* parent_;
  // Both owned; plain pointers so that they can be handed out as spans.
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
  std::string name_;
};

}  // namespace tandemere::engine
