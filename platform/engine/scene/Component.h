#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Handle.h"
#include "platform/core/Signal.h"
#include "platform/engine/scene/Fields.h"
#include "platform/tasks/Waits.h"

namespace tandemere::engine {

using core::Handle;
using core::Signal;
using core::Subscription;
using core::Subscriptions;
using tasks::Task;

class Component;
class Engine;
class SceneObject;
struct NewObject;

/// How to make and describe one class of component.
struct ComponentType {
  const std::type_info& Info;
  Component* (*Create)();
  void (*Describe)(Component&, AuthoredRecord*, di::Container*);
  int Order;
};

/// The hooks that run again and again.
enum class FrameHook : uint8_t { PhysicsStep, Frame, PreLate, Late };

/// A piece of a scene object's behaviour, owned by that object. Subclasses override the hooks they need and declare
/// their fields in `static void Describe(Fields<Subclass>&)`. Those are filled before the first hook; the constructor
/// does nothing but set defaults. What a hook throws is logged, and the frame goes on.
class Component : public core::Trackable {
 public:
  /// A container makes a component on a new object of its own.
  using DefaultSource = NewObject;

  /// Redefine it to order a class's frame hooks: lower ones run first, and OnFrame of negative ones before the
  /// simulation.
  static constexpr int kOrder = 0;

  Component();
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  Engine& GetEngine() const;
  const core::Clocks& Time() const;
  /// The scaled seconds that this frame took.
  float DeltaTime() const { return Time().Scaled().Delta; }

  /// Its own switch, authored as "enabled".
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True from OnEnable to OnDisable.
  bool IsActiveAndEnabled() const { return running_; }

  /// Keeps a routine going while the component is disabled, until its object is deactivated or it is destroyed.
  tasks::TaskId Start(tasks::TaskBase&& routine);
  void Stop(tasks::TaskId routine);
  void StopAllRoutines();
  bool IsRunning(tasks::TaskId routine) const;
  /// Keeps a task going until the component is destroyed, even while its object is inactive.
  void Run(tasks::TaskBase&& task);
  /// Cancelled when the component is destroyed, ahead of OnDisable and OnDestroy.
  tasks::CancellationToken DestructionToken();

  /// Removes the component from its object at the end of the frame.
  void Destroy();
  void DestroyNow();

 protected:
  /// Once, when its object is first active, even if the component is disabled. Of the components that become active
  /// together, all are created before any is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before its first frame hook.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only after OnCreate.
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  /// Before the engine takes its scenes down.
  virtual void OnQuit() {}
  /// After its object, or one of that object's ancestors, has been given another parent.
  virtual void OnParentChanged() {}

 private:
  friend class Engine;
  friend class HookLists;
  friend class ObjectBuilder;
  friend class SceneObject;
  struct Tasks;

  // Each of these takes the component off that hook's list, so a hook that isn't overridden costs one call ever.
  virtual void OnPhysicsStep();
  virtual void OnFrame();
  /// After animation.
  virtual void OnPreLate();
  /// Before cameras are placed.
  virtual void OnLate();

  Tasks& OwnTasks();
  void Inject(di::Container& container);
  void CreateIfDue();
  void MatchObject();
  void CancelTasks();
  void FinishDestruction();

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::unique_ptr<Tasks> tasks_;
  /// Its place in each hook's list.
  std::array<int, 4> slots_{-1, -1, -1, -1};
  uint8_t unused_hooks_ = 0;
  bool enabled_ = true;
  bool injected_ = false;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool destroying_ = false;
};

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{typeid(T), []() -> Component* { return new T; },
                                  []([[maybe_unused]] Component& component, [[maybe_unused]] AuthoredRecord* record,
                                     [[maybe_unused]] di::Container* container) {
                                    if constexpr (Described<T>)
                                      Fields<T>::Visit(&T::Describe, static_cast<T&>(component), record, container);
                                  },
                                  T::kOrder};
  return type;
}

/// The enabled components that each frame hook is called on, by their class's order and then by when they were enabled.
class HookLists {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  /// Takes a component that doesn't override the hook off its list for good.
  void Decline(Component& component, FrameHook hook);

  /// Runs OnStart for those that are due, then the hook for the components whose order lies in the range.
  void Run(FrameHook hook, int first_order = std::numeric_limits<int>::min(),
           int last_order = std::numeric_limits<int>::max());

 private:
  struct List {
    /// A removed component leaves a null behind until the next run.
    std::vector<Component*> Items;
    bool Untidy = false;
  };

  void RunStarts();
  void Tidy(size_t hook);
  void Unlist(Component& component, size_t hook);

  std::array<List, 4> lists_;
  std::vector<Handle<Component>> starting_;
};

}  // namespace tandemere::engine
