#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Handle.h"

// What a service implements to be driven by its container. It must also be bound WithInterfaces.
namespace tandemere::di {

/// Called once, in binding order, after the container has been built.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

/// Called once a frame, in binding order.
class ITicking {
 public:
  virtual ~ITicking() = default;
  virtual void Tick() = 0;
};

/// Called once, in reverse binding order, while everything that the service was given still exists.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace tandemere::di

namespace tandemere::di {

class Container;
template <class T>
class Binder;

/// Identifies a type by its address. It works for a type that is only forward-declared.
struct TypeKey {
  const std::type_info& PointerType;
};

template <class T>
inline const TypeKey kKeyOf{typeid(T*)};

/// An object that has just been made for a binding.
struct Instance {
  void* Object = nullptr;
  /// Set when the container owns the object.
  std::shared_ptr<void> Owner;
  /// Runs once the object can be resolved, which is what lets services refer to each other.
  std::function<void(Container&)> Inject;
  /// Runs once the object and everything made along with it have been injected.
  std::function<void()> Activate;
};

/// One object, how to make it, and the types that it answers to.
struct Binding {
  struct Contract {
    const TypeKey* Key;
    void* (*Cast)(void*);
  };

  const TypeKey* Concrete = nullptr;
  std::vector<Contract> Contracts;
  std::function<Instance(Container&)> Provide;
  std::function<void(void*)> Instantiated;
  bool Single = true;
  bool Eager = false;
  bool Providing = false;
  void* Object = nullptr;
};

/// Makes services when they are first needed, hands them to whoever declares a need, and owns them.
///
/// A child container falls back on its parent, and must go before it. For the main thread.
class Container {
 public:
  explicit Container(Container* parent = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  /// Binds T under itself, single and lazy, unless the result is refined. Needs "platform/di/Binder.h".
  template <class T>
  Binder<T> Bind();

  /// Throws InvalidOperationError, naming T and `asker`, when T is bound not at all or more than once.
  template <class T>
  T& Resolve(const std::type_info* asker = nullptr) {
    return *static_cast<T*>(Find(kKeyOf<std::remove_const_t<T>>, true, asker));
  }
  template <class T>
  T* TryResolve() {
    return static_cast<T*>(Find(kKeyOf<std::remove_const_t<T>>, false, nullptr));
  }
  /// In binding order: this container's, then its ancestors'.
  template <class T>
  std::vector<T*> ResolveAll() {
    std::vector<T*> all;
    for (void* object : FindAll(kKeyOf<std::remove_const_t<T>>, true)) all.push_back(static_cast<T*>(object));
    return all;
  }

  /// Fills the fields that T's static Describe declares.
  template <class T>
  void Inject(T& object);

  /// Runs `work`, and holds back the activation of whatever is made meanwhile until it has returned.
  void Batch(const std::function<void()>& work);

  /// Makes the eager bindings and those that the container drives. Throws when one can't be made.
  void Build();
  // These log what a service throws, and go on with the next.
  void Initialize();
  void Tick();
  void Dispose();

  Container* Parent() const { return parent_; }

 private:
  Binding& Add();
  void* Find(const TypeKey& key, bool required, const std::type_info* asker);
  std::vector<void*> FindAll(const TypeKey& key, bool inherited);
  void* Make(Binding& binding);
  void RefuseRepeatedSingles() const;

  Container* parent_;
  Container& root_;
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<void*> initializables_;
  std::vector<void*> ticking_;
  std::vector<void*> disposables_;
  // Used in the root only, since making one service can reach into every ancestor.
  std::vector<std::function<void()>> activations_;
  int batch_depth_ = 0;
};

/// What a service's `static void Describe(Dependencies<Service>&)` declares its injected fields to.
template <class T>
class Dependencies {
 public:
  /// Without a container, nothing is injected.
  Dependencies(T& object, Container* container) : object_(object), container_(container) {}

  template <class Service, class Owner>
  void Injected(Service* Owner::*field) {
    if (container_) object_.*field = &container_->Resolve<Service>(&typeid(T));
  }
  template <class Service, class Owner>
  void Injected(core::Handle<Service> Owner::*field) {
    if (container_) object_.*field = &container_->Resolve<Service>(&typeid(T));
  }
  /// Every binding of the type, in order; there may be none.
  template <class Service, class Owner>
  void Injected(std::vector<Service*> Owner::*field) {
    if (container_) object_.*field = container_->ResolveAll<Service>();
  }
  /// Null when nothing is bound.
  template <class Service, class Owner>
  void InjectedIfBound(Service* Owner::*field) {
    if (container_) object_.*field = container_->TryResolve<Service>();
  }

 protected:
  T& object_;
  Container* container_;
};

template <class T>
void Container::Inject(T& object) {
  if constexpr (requires { &T::Describe; }) {
    // A class without a Describe of its own has its base's.
    [&]<class Described>(void (*describe)(Dependencies<Described>&)) {
      Dependencies<Described> dependencies(object, this);
      describe(dependencies);
    }(&T::Describe);
  }
}

/// Lends out objects that are costly to make. It makes more when it runs out, and never lends one that was destroyed.
/// `Args` are what Spawn passes on to SetUp.
template <class T, class... Args>
class Pool {
 public:
  virtual ~Pool() = default;

  /// Makes `initial` items now; from then on, items returned beyond `retained` idle ones are discarded.
  void Reserve(size_t initial, size_t retained = std::numeric_limits<size_t>::max()) {
    retained_ = retained;
    while (idle_.size() < initial) idle_.push_back(&Create());
  }

  T& Spawn(Args... args) {
    std::erase_if(idle_, [](const core::Handle<T>& item) { return !item; });
    T& item = idle_.empty() ? Create() : *idle_.back();
    if (!idle_.empty()) idle_.pop_back();
    Lend(item);
    SetUp(item, args...);
    return item;
  }

  void Despawn(T& item) {
    if (std::ranges::find(idle_, &item, &core::Handle<T>::Get) != idle_.end()) {
      throw core::InvalidOperationError("The item has already been returned to its pool.");
    }
    CleanUp(item);
    if (idle_.size() >= retained_) return Discard(item);
    Shelve(item);
    idle_.push_back(&item);
  }

  size_t IdleCount() const { return idle_.size(); }

 protected:
  // For the pool of one kind of item.
  virtual void SetUp(T&, Args...) {}
  virtual void CleanUp(T&) {}

  // For the layer that knows how items are made and stored.
  virtual T& Create() = 0;
  virtual void Discard(T& item) = 0;
  virtual void Lend(T&) {}
  virtual void Shelve(T&) {}

 private:
  std::vector<core::Handle<T>> idle_;
  size_t retained_ = std::numeric_limits<size_t>::max();
};

}  // namespace tandemere::di
