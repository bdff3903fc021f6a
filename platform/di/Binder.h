#pragma once

#include <concepts>

#include "platform/core/Errors.h"
#include "platform/di/Container.h"

namespace tandemere::di {

template <class Described>
void DescribesDependencies(void (*)(Dependencies<Described>&));

/// False for a type whose Describe lists something else, as a data asset's does: that can be bound only as an instance.
template <class T>
concept Injectable = (!requires { &T::Describe; }) || requires {
  DescribesDependencies(&T::Describe);
};

/// Refines a binding of T:
///
///     container.Bind<UserCache>().WithInterfaces<IUserNames>().Eager();
///     container.Bind<MapDefinition>().Cached().FromInstance(map);
///
/// By default the container makes a T with its default constructor and owns it. A type that is made some other way, as
/// the engine's components are, names that way as its member type `DefaultSource`.
template <class T>
class Binder {
 public:
  explicit Binder(Binding& binding) : binding_(binding) {
    binding_.Concrete = &kKeyOf<T>;
    As<T>();
    if constexpr (std::is_default_constructible_v<T>) {
      if constexpr (requires { typename T::DefaultSource; }) {
        From(typename T::DefaultSource());
      } else if constexpr (Injectable<T>) {
        FromFactory([](Container&) { return std::make_shared<T>(); });
      }
    }
  }

  /// Also answers to these base types.
  template <class... Bases>
  Binder& As() {
    (binding_.Contracts.push_back({&kKeyOf<Bases>, &Upcast<Bases>}), ...);
    return *this;
  }

  /// Has the container initialise, tick and dispose it, as far as it implements those; and As<Bases...>.
  template <class... Bases>
  Binder& WithInterfaces() {
    if constexpr (std::derived_from<T, IInitializable>) As<IInitializable>();
    if constexpr (std::derived_from<T, ITicking>) As<ITicking>();
    if constexpr (std::derived_from<T, IDisposable>) As<IDisposable>();
    return As<Bases...>();
  }

  /// No longer answers to T itself.
  Binder& WithoutSelf() {
    binding_.Contracts.erase(binding_.Contracts.begin());
    return *this;
  }

  /// One of several bindings of T, rather than the single one.
  Binder& Cached() {
    binding_.Single = false;
    return *this;
  }

  /// Made when the container is built, whether or not anyone needs it.
  Binder& Eager() {
    binding_.Eager = true;
    return *this;
  }

  /// An object that someone else owns, keeps alive and injects. Throws when it is null.
  Binder& FromInstance(T* object) { return Given(object, nullptr); }
  /// An object that the container keeps alive but doesn't inject, such as a data asset. Throws when it is null.
  Binder& FromInstance(std::shared_ptr<T> object) { return Given(object.get(), object); }

  /// The container owns and injects what `make(container)` returns as a smart pointer.
  template <class Factory>
  Binder& FromFactory(Factory make) {
    binding_.Provide = [make = std::move(make)](Container& container) {
      const std::shared_ptr<T> object = make(container);
      return Instance{object.get(), object, [target = object.get()](Container& from) { from.Inject(*target); }};
    };
    return *this;
  }

  /// Made by another layer: `source.Provide<T>(container)` returns an Instance.
  template <class Source>
  Binder& From(Source source) {
    binding_.Provide = [source = std::move(source)](Container& container) {
      return source.template Provide<T>(container);
    };
    return *this;
  }

  /// Calls back once the object has been made, injected and activated.
  Binder& OnInstantiated(std::function<void(T&)> callback) {
    binding_.Instantiated = [callback = std::move(callback)](void* object) { callback(*static_cast<T*>(object)); };
    return *this;
  }

 private:
  template <class Base>
  static void* Upcast(void* object) {
    return static_cast<Base*>(static_cast<T*>(object));
  }

  Binder& Given(T* object, std::shared_ptr<void> owner) {
    if (!object) throw core::ArgumentError("The instance of " + core::TypeName(typeid(T)) + " to bind is missing.");
    binding_.Provide = [object, owner = std::move(owner)](Container&) { return Instance{object, owner}; };
    return *this;
  }

  Binding& binding_;
};

template <class T>
Binder<T> Container::Bind() {
  return Binder<T>(Add());
}

}  // namespace tandemere::di
