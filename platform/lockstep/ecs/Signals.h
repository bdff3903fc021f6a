#pragma once

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/PlayerRef.h"

// A signal is an interface: a system receives it by implementing it, and `Frame::Notify` raises it.

namespace tandemere::lockstep {

class Frame;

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
