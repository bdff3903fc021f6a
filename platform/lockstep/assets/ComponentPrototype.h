#pragma once

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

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

}  // namespace tandemere::lockstep
