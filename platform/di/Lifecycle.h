#pragma once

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
