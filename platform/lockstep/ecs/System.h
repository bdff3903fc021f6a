#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/PlayerRef.h"

namespace tandemere::lockstep {

class Frame;

/// One rule of the simulation. A system serves all the frames of its simulation, so it keeps no world state: only work
/// space and what it prepares from the assets.
class System {
 public:
  System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  /// The class's name, for logs and frame dumps.
  virtual std::string Name() const { return core::TypeName(typeid(*this)); }
  virtual bool StartEnabled() const { return true; }

  /// Runs once on the initial frame of every device, also of one that goes on to restore a snapshot.
  virtual void OnInit(Frame&) {}
  /// Runs once on the initial frame, after every system's `OnInit` and first `OnEnabled`, if the system is enabled.
  virtual void OnStart(Frame&) {}
  virtual void OnEnabled(Frame&) {}
  virtual void OnDisabled(Frame&) {}
  /// Runs each tick while the system and its groups are enabled.
  virtual void Update(Frame&) {}

 private:
  friend class SystemTable;

  int index_ = -1;
};

using SystemList = std::vector<std::unique_ptr<System>>;

/// Appends a new `T` to the list.
template <class T, class... Arguments>
void AddSystem(SystemList& list, Arguments&&... arguments) {
  list.push_back(std::unique_ptr<System>(new T(std::forward<Arguments>(arguments)...)));
}

/// Systems that run in order and are enabled and disabled as one.
class SystemGroup : public System {
 public:
  SystemGroup(std::string name, SystemList children) : name_(std::move(name)), children_(std::move(children)) {}

  std::string Name() const override { return name_; }
  const SystemList& Children() const { return children_; }

 private:
  std::string name_;
  SystemList children_;
};

/// Creates the map's entities in the initial frame, in the map's order.
class EntityPrototypeSystem final : public System {
 public:
  void OnStart(Frame& frame) override;
};

/// Raises the signals for the players who connected, disconnected and sent a record on this verified tick, each kind
/// in slot order. Records come last, so a user who replaces their own seat finds the old one already given up.
class PlayerConnectedSystem final : public System {
 public:
  void Update(Frame& frame) override;
};

// A signal is an interface: a system receives it by implementing it, and `Frame::Notify` raises it.

template <class T>
class ISignalOnComponentAdded {
 public:
  virtual void OnAdded(Frame& frame, EntityRef entity, T& component) = 0;

 protected:
  ~ISignalOnComponentAdded() = default;
};

template <class T>
class ISignalOnComponentRemoved {
 public:
  /// `component` is the last value; its collections are freed only afterwards.
  virtual void OnRemoved(Frame& frame, EntityRef entity, T& component) = 0;

 protected:
  ~ISignalOnComponentRemoved() = default;
};

/// Raised by `PlayerConnectedSystem`, on verified ticks.
class ISignalOnPlayerConnected {
 public:
  virtual void OnPlayerConnected(Frame& frame, PlayerRef player) = 0;

 protected:
  ~ISignalOnPlayerConnected() = default;
};

/// Raised by `PlayerConnectedSystem`, on verified ticks.
class ISignalOnPlayerDisconnected {
 public:
  virtual void OnPlayerDisconnected(Frame& frame, PlayerRef player) = 0;

 protected:
  ~ISignalOnPlayerDisconnected() = default;
};

/// Raised by `PlayerConnectedSystem`, on the verified tick that brings a slot's new `RuntimePlayer`.
class ISignalOnPlayerDataSet {
 public:
  virtual void OnPlayerDataSet(Frame& frame, PlayerRef player) = 0;

 protected:
  ~ISignalOnPlayerDataSet() = default;
};

}  // namespace tandemere::lockstep
